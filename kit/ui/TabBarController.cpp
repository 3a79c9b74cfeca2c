/*
 * Shows the view of one child controller at a time above a tab bar and swaps views when the
 * selection changes. Selections go through select(), new sets of tabs through
 * setViewControllers(), and both hand the old and new controller to showSelected() for the
 * appearance calls, the view swap and relayout(). m_selectedBarIndex counts slots on the bar, not
 * entries of m_controllers; the two part ways at the More slot. A navigation controller opened
 * from More lends its screens to the More stack, and returnBorrowedStack() has to bring them home
 * before another entry is shown there or the tabs are replaced.
 */
#include "kit/ui/TabBarController.h"

#include "kit/ui/Device.h"
#include "kit/ui/MoreListController.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TabBar.h"
#include "kit/ui/TabBarControllerDelegate.h"
#include "kit/ui/TabBarItem.h"
#include "kit/ui/View.h"

#include <QCoreApplication>

namespace kit {

namespace {
constexpr int phoneTabs = 5;
constexpr int tabletTabs = 8;
}

class TabBarController::ContainerView : public View {
public:
    ContainerView(TabBarController *owner, const QRectF &frame) : View(frame), m_owner(owner) { }

protected:
    void layoutSubviews() override { m_owner->relayout(); }

private:
    TabBarController *m_owner;
};

TabBarController::TabBarController() = default;

TabBarController::~TabBarController()
{
    // Done while m_more still exists, so that a tab which outlives this controller keeps its own
    // screens.
    returnBorrowedStack();
    for (auto &c : m_controllers) {
        // The controllers are shared and may live on, so their views leave the container before it
        // can delete them as child widgets.
        if (c->isViewLoaded())
            c->view()->setParent(nullptr);
        setParent(c.get(), nullptr);
    }
}

int TabBarController::maximumTabs() const
{
    return Device::currentDevice().isPad() ? tabletTabs : phoneTabs;
}

bool TabBarController::showsMoreTab() const
{
    return int(m_controllers.size()) > maximumTabs();
}

int TabBarController::numberOfVisibleTabs() const
{
    // Six tabs on a phone give five slots: tabs 0 to 3 and More.
    return showsMoreTab() ? maximumTabs() : int(m_controllers.size());
}

NavigationController *TabBarController::moreNavigationController()
{
    if (!m_more) {
        // The second argument is the index of the first tab without a slot of its own, 4 on a
        // phone.
        m_moreList = ViewController::create<MoreListController>(this, maximumTabs() - 1);
        m_more = ViewController::create<NavigationController>(m_moreList);
        m_moreList->tabBarItem()->setTitle(QCoreApplication::translate("kit::TabBarController", "More"));
        m_more->onStackChanged = [this] { relayout(); };
        m_more->onDidShow = [this] {
            // One controller left on the stack means the list itself shows again, which is the
            // moment to hand lent screens back.
            if (m_more->viewControllers().size() == 1)
                returnBorrowedStack();
        };
        setParent(m_more.get(), this);
    }
    return m_more.get();
}

TabBar *TabBarController::tabBar()
{
    // Asked for first because loadView() is what creates m_bar.
    view();
    return m_bar;
}

void TabBarController::loadView()
{
    const QRectF screen = Screen::bounds();
    auto *container = new ContainerView(this, screen);
    container->setBackgroundColor(Color::blackColor());
    setView(container);
    m_bar = new TabBar(QRectF(0, screen.height() - TabBar::height, screen.width(), TabBar::height));
    m_bar->onTap = [this](int index) { tapTab(index); };
    container->addSubview(m_bar);
    // Tabs set before the view existed were merely stored, as setViewControllers() stops early
    // without a bar. Passing the same list again fills the bar now.
    setViewControllers(m_controllers);
}

void TabBarController::setViewControllers(const std::vector<std::shared_ptr<ViewController>> &controllers, bool)
{
    ViewController *from = (m_bar && m_selectedBarIndex >= 0) ? selectedViewController() : nullptr;
    if (controllers != m_controllers) {
        returnBorrowedStack();
        for (auto &c : m_controllers)
            setParent(c.get(), nullptr);
        m_controllers = controllers;
    }
    for (auto &c : m_controllers) {
        setParent(c.get(), this);
        if (auto *nav = dynamic_cast<NavigationController *>(c.get()))
            nav->onStackChanged = [this] { relayout(); };
    }
    if (!m_bar)
        return;
    QList<TabBarItem *> items;
    for (int i = 0; i < numberOfVisibleTabs(); ++i) {
        if (showsMoreTab() && i == maximumTabs() - 1)
            items.append(moreNavigationController()->tabBarItem());
        else
            items.append(m_controllers[size_t(i)]->tabBarItem());
    }
    m_bar->setItems(items);
    // A selection that no longer fits the new bar falls back to the first tab, or to -1 when there
    // are no tabs.
    if (m_selectedBarIndex < 0 || m_selectedBarIndex >= numberOfVisibleTabs())
        m_selectedBarIndex = m_controllers.empty() ? -1 : 0;
    m_bar->setSelectedIndex(m_selectedBarIndex);
    showSelected(from, selectedViewController(), true);
}

ViewController *TabBarController::selectedViewController() const
{
    if (m_selectedBarIndex < 0)
        return nullptr;
    if (showsMoreTab() && m_selectedBarIndex == maximumTabs() - 1)
        return m_more.get();
    if (m_selectedBarIndex >= int(m_controllers.size()))
        return nullptr;
    return m_controllers[size_t(m_selectedBarIndex)].get();
}

int TabBarController::selectedIndex() const
{
    // On the More slot the answer comes from its stack: either the tab whose screens are borrowed,
    // or a plain controller sitting directly above the list. With tab 5 open there the result is
    // 5, though the bar index is 4.
    if (showsMoreTab() && m_selectedBarIndex == maximumTabs() - 1) {
        for (size_t i = 0; i < m_controllers.size(); ++i) {
            if (m_controllers[i] == m_borrowedFrom)
                return int(i);
            if (m_more && m_more->viewControllers().size() > 1 && m_more->viewControllers()[1] == m_controllers[i])
                return int(i);
        }
        return -1;
    }
    return m_selectedBarIndex;
}

void TabBarController::setSelectedIndex(int index)
{
    if (index < 0 || index >= int(m_controllers.size()))
        return;
    view();
    // With seven tabs on a phone, index 3 has its own slot, while index 5 selects slot 4 and then
    // opens entry 5 on the More stack.
    if (showsMoreTab() && index >= maximumTabs() - 1) {
        select(maximumTabs() - 1, false);
        showMoreEntry(index, false);
        return;
    }
    select(index, false);
}

void TabBarController::setSelectedViewController(ViewController *controller)
{
    for (size_t i = 0; i < m_controllers.size(); ++i) {
        if (m_controllers[i].get() == controller) {
            setSelectedIndex(int(i));
            return;
        }
    }
    // More is not one of m_controllers, so it is matched separately. The null check matters
    // because m_more is itself null until first needed.
    if (controller && controller == m_more.get())
        select(maximumTabs() - 1, false);
}

void TabBarController::tapTab(int barIndex)
{
    if (barIndex < 0 || barIndex >= numberOfVisibleTabs())
        return;
    select(barIndex, true);
}

void TabBarController::select(int barIndex, bool byUser)
{
    view();
    // Read before the index changes; afterwards selectedViewController() answers for the new slot.
    ViewController *from = selectedViewController();
    m_selectedBarIndex = barIndex;
    m_bar->setSelectedIndex(barIndex);
    ViewController *to = selectedViewController();
    // The delegate told of a user's selection sends the tab viewDidAppear:
    // itself (see ViewController.h); kit sends the rest.
    const bool delegateSendsDidAppear = byUser && m_delegate;
    if (from != to)
        showSelected(from, to, !delegateSendsDidAppear);
    if (delegateSendsDidAppear && to)
        m_delegate->didSelectViewController(this, to);
}

void TabBarController::showSelected(ViewController *from, ViewController *to, bool sendDidAppear)
{
    if (!isViewLoaded() || !to)
        return;
    // A tab that does not turn the way the interface is held turns it
    // before it is shown and laid out.
    if (from != to)
        topScreenChanges(to);
    const bool onScreen = isViewOnScreen();
    if (onScreen && from && from != to)
        from->viewWillDisappear(false);
    if (onScreen && from != to)
        to->viewWillAppear(false);
    // Detached rather than deleted, so the view can be inserted again when its tab is next
    // selected.
    if (from && from != to && from->isViewLoaded())
        from->view()->QWidget::setParent(nullptr);
    View *toView = to->view();
    view()->insertSubviewBelow(toView, m_bar);
    toView->setHidden(false);
    relayout();
    if (onScreen && from && from != to)
        from->viewDidDisappear(false);
    if (onScreen && sendDidAppear && from != to)
        to->viewDidAppear(false);
}

// Also serves as the onStackChanged handler of the navigation controllers, so the bar hides or
// returns with their stack. In a 480-high view the tab gets 431 points above the bar, or all 480
// when the bar is hidden.
void TabBarController::relayout()
{
    if (!m_bar)
        return;
    const QRectF box = view()->bounds();
    ViewController *selected = selectedViewController();
    auto *nav = dynamic_cast<NavigationController *>(selected);
    const bool hideBar = nav && nav->wantsBottomBarHidden();
    m_bar->setHidden(hideBar);
    m_bar->setFrame(QRectF(0, box.height() - TabBar::height, box.width(), TabBar::height));
    if (selected && selected->isViewLoaded() && selected->view()->parentWidget() == view())
        selected->view()->setFrame(QRectF(0, 0, box.width(), box.height() - (hideBar ? 0 : TabBar::height)));
    if (nav)
        nav->relayout();
}

void TabBarController::showMoreEntry(int index, bool animated)
{
    if (index < 0 || index >= int(m_controllers.size()) || !showsMoreTab())
        return;
    NavigationController *more = moreNavigationController();
    if (m_selectedBarIndex != maximumTabs() - 1)
        select(maximumTabs() - 1, false);
    // The tab shown there before takes its whole stack home first.
    returnBorrowedStack();
    more->popToRootViewControllerAnimated(false);
    std::shared_ptr<ViewController> entry = m_controllers[size_t(index)];
    if (auto *nav = dynamic_cast<NavigationController *>(entry.get())) {
        // The tab's own screens go onto the More stack while it shows them,
        // in one step, so that only the top one comes on screen.
        const auto screens = nav->viewControllers();
        // The tab gives up its screens before More takes them, so no screen belongs to two stacks.
        // The copy in screens keeps them alive in between.
        nav->setViewControllers({}, false);
        m_borrowedFrom = entry;
        // Remembered separately, because going back to the list takes the root off the More stack.
        m_moreRoot = screens.empty() ? nullptr : screens.front();
        std::vector<std::shared_ptr<ViewController>> stack { m_moreList };
        stack.insert(stack.end(), screens.begin(), screens.end());
        more->setViewControllers(stack, animated);
    } else {
        more->pushViewController(entry, animated);
    }
}

void TabBarController::returnBorrowedStack()
{
    if (!m_borrowedFrom || !m_more)
        return;
    // Cleared before the stack is touched: popping may run onDidShow, which calls this method
    // again and must then find nothing to return. The local pointer keeps the tab alive meanwhile.
    std::shared_ptr<ViewController> owner = std::move(m_borrowedFrom);
    m_borrowedFrom.reset();
    auto *nav = dynamic_cast<NavigationController *>(owner.get());
    std::vector<std::shared_ptr<ViewController>> screens;
    const auto stack = m_more->viewControllers();
    // Entry 0 is the More list and stays. Everything above it goes home, including screens pushed
    // while the stack was lent.
    for (size_t i = 1; i < stack.size(); ++i)
        screens.push_back(stack[i]);
    if (!screens.empty())
        m_more->popToRootViewControllerAnimated(false);
    // The root went back to the list when the user left it; hand it home.
    if (screens.empty() && m_moreRoot)
        screens.push_back(m_moreRoot);
    m_moreRoot.reset();
    if (nav && !screens.empty())
        nav->setViewControllers(screens, false);
}

} // namespace kit
