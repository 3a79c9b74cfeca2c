/*
 * Shows the last controller of m_stack between a navigation bar and a toolbar inside one container
 * view. Pushing and popping change m_stack first and then hand the old and new top to
 * transition(), which makes the appearance calls, refills the bars through showTop(), swaps the
 * two views and tells the listeners. contentFrame() gives the room left between the bars, and
 * relayout() applies it except while a slide is running. Controllers that leave are held in
 * m_recentlyPopped until the event loop turns, so a screen can pop itself from its own callback.
 */
#include "kit/ui/NavigationController.h"

#include "kit/ui/Animation.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationControllerDelegate.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StatusBar.h"
#include "kit/ui/Toolbar.h"
#include "kit/ui/View.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace kit {

// Passes size and position changes of the container on to the owner. A move matters as much as a
// resize, because the bar's top depends on how far the container reaches under the status bar.
class NavigationController::ContainerView : public View {
public:
    explicit ContainerView(NavigationController *owner, const QRectF &frame) : View(frame), m_owner(owner) { }

protected:
    void layoutSubviews() override
    {
        if (m_owner)
            m_owner->relayout();
    }
    void moveEvent(QMoveEvent *event) override
    {
        View::moveEvent(event);
        if (m_owner)
            m_owner->relayout();
    }

private:
    NavigationController *m_owner;
};

NavigationController::NavigationController(const std::shared_ptr<ViewController> &root)
{
    if (root) {
        m_stack.push_back(root);
        setParent(root.get(), this);
    }
}

NavigationController::~NavigationController()
{
    // A Qt parent deletes its children, so the screens' views are taken out of the container
    // before it goes. A controller that is also held elsewhere keeps its view.
    for (auto &c : m_stack) {
        if (c->isViewLoaded())
            c->view()->setParent(nullptr);
        setParent(c.get(), nullptr);
    }
    // Screens on their way off still lie in the container.
    for (auto &weak : m_sliding) {
        if (auto c = weak.lock(); c && c->isViewLoaded() && isViewLoaded() && c->view()->parentWidget() == view())
            c->view()->setParent(nullptr);
    }
    // Bars made for a stack that was never shown belong to no view yet.
    if (m_bar && !m_bar->parentWidget())
        delete m_bar;
    if (m_toolbar && !m_toolbar->parentWidget())
        delete m_toolbar;
}

// The first call that finds a screen on the stack fixes the tab for good. Since m_tabRoot is an
// owning pointer, replacing the stack later neither changes the tab nor destroys its controller.
TabBarItem *NavigationController::tabBarItem()
{
    // The stack keeps its first root's tab while its screens are lent out.
    if (!m_tabRoot && !m_stack.empty())
        m_tabRoot = m_stack.front();
    return m_tabRoot ? m_tabRoot->tabBarItem() : ViewController::tabBarItem();
}

void NavigationController::loadView()
{
    const QRectF screen = Screen::bounds();
    auto *container = new ContainerView(this, QRectF(0, 0, screen.width(), screen.height()));
    container->setBackgroundColor(Color::whiteColor());
    // The view is set before the bars are asked for: navigationBar() fills a new bar only once the
    // view is loaded, and relayout() returns early without one.
    setView(container);
    container->addSubview(navigationBar());
    container->addSubview(toolbar());
    if (ViewController *top = topViewController())
        container->insertSubviewBelow(top->view(), m_bar);
    showTop();
    relayout();
}

// The bars exist before the stack's view does, so a stack can be set up
// (tinted, given items) without building its screens' views: those load
// when the stack is first shown.
NavigationBar *NavigationController::navigationBar()
{
    if (!m_bar) {
        m_bar = new NavigationBar(QRectF(0, 0, Screen::bounds().width(), NavigationBar::portraitHeight));
        m_bar->onBack = [this] { popViewControllerAnimated(true); };
        // A stack not yet shown shows its top item when its view loads:
        // tinting the bars of every tab at start lays out no title.
        if (isViewLoaded())
            showTop();
    }
    return m_bar;
}

Toolbar *NavigationController::toolbar()
{
    if (!m_toolbar) {
        m_toolbar = new Toolbar(QRectF(0, 0, Screen::bounds().width(), Toolbar::height));
        m_toolbar->setHidden(true);
        showTop();
    }
    return m_toolbar;
}

// A modal screen shown by the top controller counts as the visible one; otherwise this is the top
// itself, or null for an empty stack.
ViewController *NavigationController::visibleViewController() const
{
    ViewController *top = topViewController();
    if (top && top->modalViewController())
        return top->modalViewController().get();
    return top;
}

// Looks through the whole stack, not just its top, so a screen pushed over one that hides the
// bottom bar keeps it hidden.
bool NavigationController::wantsBottomBarHidden() const
{
    for (const auto &c : m_stack) {
        if (c->hidesBottomBarWhenPushed())
            return true;
    }
    return false;
}

// For example, a 320 x 480 container in portrait with an overlap of 20, the bar shown and the
// toolbar hidden gives top = 20 + 44 = 64 and a frame 320 wide and 416 high. In landscape the bar
// takes 32 instead of 44. The height stops at 0 when the bars need more than there is.
QRectF NavigationController::contentFrame() const
{
    if (!isViewLoaded())
        return {};
    auto *self = const_cast<NavigationController *>(this);
    const QRectF box = self->view()->bounds();
    const bool landscape = Orientation::isLandscape(Application::sharedApplication()->statusBarOrientation());
    const double barHeight = landscape ? NavigationBar::landscapeHeight : NavigationBar::portraitHeight;
    const double top = statusBarOverlap() + (m_barHidden ? 0 : barHeight);
    const double bottom = m_toolbarHidden ? 0 : Toolbar::height;
    return QRectF(0, top, box.width(), std::max(0.0, box.height() - top - bottom));
}

void NavigationController::relayout()
{
    if (!m_bar || !isViewLoaded())
        return;
    const QRectF box = view()->bounds();
    const bool landscape = Orientation::isLandscape(Application::sharedApplication()->statusBarOrientation());
    const double barHeight = landscape ? NavigationBar::landscapeHeight : NavigationBar::portraitHeight;
    m_bar->setFrame(QRectF(0, statusBarOverlap(), box.width(), barHeight));
    m_bar->setHidden(m_barHidden);
    m_toolbar->setFrame(QRectF(0, box.height() - Toolbar::height, box.width(), Toolbar::height));
    m_toolbar->setHidden(m_toolbarHidden);
    // During a slide the animation owns the screens' frames; setting one here would make the
    // screen jump. The end of the transition sets the final frame instead.
    if (!m_transitioning) {
        if (ViewController *top = topViewController()) {
            if (top->isViewLoaded() && top->view()->parentWidget() == view())
                top->view()->setFrame(contentFrame());
        }
    }
}

// The title comes from the screen below: with three screens, index 2 reads m_stack[1]. Its back
// item wins over its own title, and "Back" stands in when that title is empty. The root has
// nothing below it and gets an empty string, which means no back button.
QString NavigationController::backTitleFor(size_t index) const
{
    if (index == 0 || index > m_stack.size() - 1)
        return {};
    ViewController *previous = m_stack[index - 1].get();
    if (auto back = previous->navigationItem()->backBarButtonItem())
        return back->title();
    const QString title = previous->navigationItem()->title();
    return title.isEmpty() ? QCoreApplication::translate("kit::NavigationController", "Back") : title;
}

void NavigationController::showTop()
{
    ViewController *top = topViewController();
    // The check for an empty stack keeps the unsigned size() - 1 from wrapping round.
    if (m_bar)
        m_bar->showItem(top ? top->navigationItem() : nullptr, m_stack.empty() ? QString() : backTitleFor(m_stack.size() - 1));
    if (m_toolbar)
        m_toolbar->setItems(top ? top->toolbarItems() : QList<std::shared_ptr<BarButtonItem>>());
}

void NavigationController::toolbarItemsChanged(ViewController *controller, bool animated)
{
    // Changes to a covered screen are left alone here; showTop() reads its items when it comes to
    // the top.
    if (m_toolbar && controller == topViewController())
        m_toolbar->setItems(controller->toolbarItems(), animated);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool)
{
    m_barHidden = hidden;
    relayout();
}

void NavigationController::setToolbarHidden(bool hidden, bool)
{
    m_toolbarHidden = hidden;
    relayout();
}

// Moves the controllers into m_recentlyPopped, which a zero timer empties on the next turn of the
// loop. If two calls come before that, the first timer releases both groups. The timer is bound to
// this object, so it does not fire after the stack is destroyed.
void NavigationController::keepUntilLoopTurns(std::vector<std::shared_ptr<ViewController>> controllers)
{
    if (controllers.empty())
        return;
    for (auto &c : controllers)
        m_recentlyPopped.push_back(std::move(c));
    QTimer::singleShot(0, this, [this] { m_recentlyPopped.clear(); });
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController> &controller, bool animated)
{
    if (!controller)
        return;
    for (const auto &c : m_stack) {
        if (c == controller)
            return; // already on the stack
    }
    // The screens under a screen that does not turn the way the interface
    // is held turn with the interface before it comes up at the new size.
    topScreenChanges(controller.get());
    ViewController *from = topViewController();
    m_stack.push_back(controller);
    setParent(controller.get(), this);
    // Nothing leaves on a push: the covered screen stays in m_stack and keeps its parent.
    transition(from, controller.get(), true, animated, {});
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated)
{
    // The root is never popped; the caller gets null and nothing changes.
    if (m_stack.size() < 2)
        return {};
    std::shared_ptr<ViewController> popped = m_stack.back();
    m_stack.pop_back();
    // The screen coming back turns first if it does not turn the way the
    // popped one was held.
    topScreenChanges(topViewController());
    transition(popped.get(), topViewController(), false, animated, { popped });
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(bool animated)
{
    if (m_stack.size() < 2)
        return {};
    return popToViewController(m_stack.front().get(), animated);
}

// With A, B, C, D on the stack, popping to B returns C and D in that order, and the transition
// runs straight from D to B, so C gets no appearance calls from it. A controller that is not on
// the stack, or is already on top, gives an empty result.
std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(ViewController *controller, bool animated)
{
    auto it = std::find_if(m_stack.begin(), m_stack.end(), [controller](const auto &c) { return c.get() == controller; });
    if (it == m_stack.end() || it + 1 == m_stack.end())
        return {};
    // The popped controllers are copied before the erase, which drops the stack's own references
    // and might otherwise destroy them.
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, m_stack.end());
    ViewController *from = topViewController();
    m_stack.erase(it + 1, m_stack.end());
    topScreenChanges(controller);
    transition(from, controller, false, animated, popped);
    return popped;
}

void NavigationController::setViewControllers(const std::vector<std::shared_ptr<ViewController>> &controllers, bool animated)
{
    std::vector<std::shared_ptr<ViewController>> leaving;
    for (const auto &c : m_stack) {
        if (std::find(controllers.begin(), controllers.end(), c) == controllers.end())
            leaving.push_back(c);
    }
    ViewController *from = topViewController();
    std::shared_ptr<ViewController> keepFrom = from ? from->shared_from_this() : nullptr;
    m_stack = controllers;
    for (const auto &c : m_stack)
        setParent(c.get(), this);
    ViewController *to = topViewController();
    if (from == to) {
        // The top stays, but the screen below it may be a different one, so the back title has to
        // be read again.
        showTop();
        keepUntilLoopTurns(leaving);
        for (auto &c : m_recentlyPopped)
            setParent(c.get(), nullptr);
        return;
    }
    topScreenChanges(to);
    // Passing true for forward brings the new top in from the right, like a push, even if it was
    // lower in the old stack.
    transition(from, to, true, animated, leaving);
}

void NavigationController::transition(ViewController *from, ViewController *to, bool forward, bool animated,
                                      std::vector<std::shared_ptr<ViewController>> leaving)
{
    // With no view loaded, or no screen to show, there is nothing to move: the leaving controllers
    // lose their parent and both listeners are told at once, without appearance calls.
    if (!isViewLoaded() || !to) {
        for (auto &c : leaving)
            setParent(c.get(), nullptr);
        keepUntilLoopTurns(std::move(leaving));
        if (onStackChanged)
            onStackChanged();
        if (onDidShow)
            onDidShow();
        return;
    }
    const bool onScreen = isViewOnScreen();
    View *container = view();
    View *toView = to->view();
    if (onScreen && from)
        from->viewWillDisappear(animated);
    if (onScreen) {
        if (m_delegate)
            m_delegate->willShowViewController(this, to, animated);
        else
            to->viewWillAppear(animated);
    }
    showTop();
    if (onStackChanged)
        onStackChanged();
    // Read after onStackChanged, because a listener that resizes the container there changes this
    // frame.
    const QRectF frame = contentFrame();
    const bool slide = animated && onScreen && Animation::enabled() && from;
    // With a width of 320, a pushed screen starts at x = 320 while the old one moves to about
    // -107. A pop runs the other way: the returning screen starts at about -107 and the old one
    // leaves to 320.
    toView->setFrame(slide ? frame.translated(forward ? frame.width() : -frame.width() / 3, 0) : frame);
    container->insertSubviewBelow(toView, m_bar);
    toView->setHidden(false);

    QPointer<View> fromView = (from && from->isViewLoaded()) ? from->view() : nullptr;
    std::shared_ptr<ViewController> keepTo = to->shared_from_this();
    std::shared_ptr<ViewController> keepFrom = from ? from->shared_from_this() : nullptr;
    m_transitioning = slide;
    if (slide && keepFrom)
        m_sliding.push_back(keepFrom);
    std::weak_ptr<const bool> self = m_alive;
    // Runs at the end of the slide, or at once without one. It holds both controllers by shared
    // pointer, so they outlive the slide even if the stack has dropped them, while the weak copy
    // of m_alive guards the raw this.
    auto finish = [this, self, keepFrom, keepTo, fromView, onScreen, animated, leaving]() mutable {
        // The stack may have gone while its screens slid.
        if (self.expired())
            return;
        m_transitioning = false;
        std::erase_if(m_sliding, [&](const auto &weak) { return weak.expired() || weak.lock() == keepFrom; });
        if (fromView && keepFrom != keepTo)
            fromView->QWidget::setParent(nullptr);
        // relayout() left this screen alone during the slide, so the frame is worked out afresh in
        // case the container or the bars changed meanwhile. A view no longer in the container is
        // not touched.
        if (keepTo->isViewLoaded() && keepTo->view()->parentWidget() == view())
            keepTo->view()->setFrame(contentFrame());
        if (onScreen && keepFrom && keepFrom != keepTo)
            keepFrom->viewDidDisappear(animated);
        for (auto &c : leaving)
            setParent(c.get(), nullptr);
        if (onScreen) {
            if (m_delegate)
                m_delegate->didShowViewController(this, keepTo.get(), animated);
            else
                keepTo->viewDidAppear(animated);
        }
        // Handed over after the appearance calls, so a controller popped from its own callback is
        // still alive when that callback returns.
        keepUntilLoopTurns(std::move(leaving));
        if (onDidShow)
            onDidShow();
    };
    // Without a slide the whole change, including the did-appear call, is finished before push or
    // pop returns.
    if (!slide) {
        finish();
        return;
    }
    Animation::animate(0.35, [&] {
        toView->setFrame(frame);
        if (fromView)
            fromView->setFrame(frame.translated(forward ? -frame.width() / 3 : frame.width(), 0));
    }, finish);
}

} // namespace kit
