/*
 * Builds a screen's root view on first use, ties the screen to the containers above it and passes
 * appearance and rotation calls down to the child on show. The parent pointer leads up to the
 * enclosing stack or tab bar, visibleChild() leads down. Modal presentation records the pair on
 * both controllers first, then leaves placing and animating the view to the key window, which
 * sends the modal its appearance calls.
 */
#include "kit/ui/ViewController.h"

#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StatusBar.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/TabBarItem.h"
#include "kit/ui/UiLog.h"
#include "kit/ui/View.h"
#include "kit/ui/Window.h"

#include <QTimer>

namespace kit {

ViewController::ViewController() = default;

ViewController::~ViewController()
{
    if (m_view)
        m_view->setViewController(nullptr);
    delete m_view;
}

View *ViewController::view()
{
    // The flag stops recursion: a loadView() that itself reads view() gets null back instead of
    // starting a second load. After setView(nullptr) the next call loads again, and viewDidLoad()
    // runs again.
    if (!m_view && !m_loadingView) {
        m_loadingView = true;
        loadView();
        // An override that sets no view falls back to the plain white one.
        if (!m_view)
            ViewController::loadView();
        m_loadingView = false;
        viewDidLoad();
    }
    return m_view;
}

void ViewController::setView(View *view)
{
    // Without this check, setting the current view again would delete it and keep the dangling
    // pointer.
    if (m_view == view)
        return;
    if (m_view) {
        m_view->setOwnedByController(false);
        m_view->setViewController(nullptr);
        delete m_view;
    }
    m_view = view;
    if (m_view) {
        m_view->setOwnedByController(true);
        m_view->setViewController(this);
    }
}

void ViewController::loadView()
{
    const QRectF screen = Screen::bounds();
    auto *view = new View(QRectF(0, 0, screen.width(), screen.height() - StatusBar::height));
    view->setBackgroundColor(Color::whiteColor());
    setView(view);
}

void ViewController::setTitle(const QString &title)
{
    // Kept to tell whether the tab still follows the title: going from "A" to "B", a tab reading
    // "A" or nothing becomes "B", one reading "Home" stays.
    const QString old = m_title;
    m_title = title;
    navigationItem()->setTitle(title);
    if (tabBarItem()->title().isEmpty() || tabBarItem()->title() == old)
        tabBarItem()->setTitle(title);
}

NavigationItem *ViewController::navigationItem()
{
    if (!m_navigationItem)
        m_navigationItem = std::make_unique<NavigationItem>();
    return m_navigationItem.get();
}

TabBarItem *ViewController::tabBarItem()
{
    if (!m_tabBarItem)
        m_tabBarItem = std::make_unique<TabBarItem>();
    return m_tabBarItem.get();
}

void ViewController::setToolbarItems(const QList<std::shared_ptr<BarButtonItem>> &items, bool animated)
{
    // Stored before the stack is told, so toolbarItems() already returns the new list.
    m_toolbarItems = items;
    if (NavigationController *nav = navigationController())
        nav->toolbarItemsChanged(this, animated);
}

NavigationController *ViewController::navigationController() const
{
    // Starts at the parent, so a navigation controller never finds itself; the nearest enclosing
    // stack wins.
    for (ViewController *p = m_parent; p; p = p->m_parent) {
        if (auto *nav = dynamic_cast<NavigationController *>(p))
            return nav;
    }
    return nullptr;
}

TabBarController *ViewController::tabBarController() const
{
    for (ViewController *p = m_parent; p; p = p->m_parent) {
        if (auto *tabs = dynamic_cast<TabBarController *>(p))
            return tabs;
    }
    return nullptr;
}

void ViewController::viewWillAppear(bool animated)
{
    // An override in a container has to call this version or forward the call itself, or its child
    // misses it.
    if (ViewController *child = visibleChild())
        child->viewWillAppear(animated);
}

void ViewController::viewDidAppear(bool animated)
{
    if (ViewController *child = visibleChild())
        child->viewDidAppear(animated);
}

void ViewController::viewWillDisappear(bool animated)
{
    if (ViewController *child = visibleChild())
        child->viewWillDisappear(animated);
}

void ViewController::viewDidDisappear(bool animated)
{
    if (ViewController *child = visibleChild())
        child->viewDidDisappear(animated);
}

bool ViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation)
{
    // The innermost visible child decides; the containers around it are not asked for their own
    // answer.
    if (ViewController *child = visibleChild())
        return child->shouldAutorotateToInterfaceOrientation(orientation);
    return orientation == InterfaceOrientation::Portrait;
}

void ViewController::willRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration)
{
    if (ViewController *child = visibleChild())
        child->willRotateToInterfaceOrientation(orientation, duration);
}

void ViewController::willAnimateRotationToInterfaceOrientation(InterfaceOrientation orientation, double duration)
{
    // By now Window::turn() has set the new orientation and size, while in the will-rotate call
    // interfaceOrientation() still gives the old one.
    if (ViewController *child = visibleChild())
        child->willAnimateRotationToInterfaceOrientation(orientation, duration);
}

void ViewController::didRotateFromInterfaceOrientation(InterfaceOrientation from)
{
    if (ViewController *child = visibleChild())
        child->didRotateFromInterfaceOrientation(from);
}

InterfaceOrientation ViewController::interfaceOrientation() const
{
    return Application::sharedApplication()->statusBarOrientation();
}

bool ViewController::isViewOnScreen() const
{
    // Reads the field, not view(), so that asking does not build the view.
    if (!m_view)
        return false;
    auto *window = qobject_cast<Window *>(m_view->window());
    return window && m_view->isVisibleTo(window);
}

void ViewController::topScreenChanges(ViewController *incoming)
{
    if (Window *window = Application::sharedApplication()->keyWindow())
        window->topScreenOfContainerChanges(this, incoming);
}

double ViewController::statusBarOverlap() const
{
    if (!m_view)
        return 0;
    auto *window = qobject_cast<Window *>(m_view->window());
    if (!window || window == m_view || window->statusBar()->isHidden())
        return 0;
    const double top = m_view->convertRectToView(m_view->bounds(), window).top();
    // With a bar of 20 points, a view starting at 0 is covered by 20, at 12 by 8, and at 44 by 0.
    return std::clamp(StatusBar::height - top, 0.0, StatusBar::height);
}

void ViewController::presentModalViewController(const std::shared_ptr<ViewController> &controller, bool animated)
{
    if (!controller || m_modal)
        return;
    m_modal = controller;
    controller->m_presenting = this;
    if (Application::sharedApplication()->keyWindow()) {
        showModal(animated);
        return;
    }
    // No window yet (the presenting screen is still being built): show it
    // once the loop turns.
    QTimer::singleShot(0, this, [this, animated] { showModal(animated); });
}

void ViewController::showModal(bool animated)
{
    Window *window = Application::sharedApplication()->keyWindow();
    // A deferred presentation may have been dismissed before the loop turned.
    if (!m_modal)
        return;
    if (!window) {
        qCWarning(kitUi) << "presentModalViewController: no window to present in";
        return;
    }
    window->presentModal(m_modal, animated);
}

void ViewController::dismissModalViewControllerAnimated(bool animated)
{
    // A modal of its own goes first: if A presents B and B presents C, dismissing on B or on C
    // closes C, and B stays.
    if (!m_modal && m_presenting) {
        m_presenting->dismissModalViewControllerAnimated(animated);
        return;
    }
    if (!m_modal)
        return;
    // The local pointer keeps the modal alive once the field is cleared. Both links are gone
    // before the window sends viewWillDisappear(), so presentingViewController() is already null
    // there.
    std::shared_ptr<ViewController> modal = std::move(m_modal);
    m_modal.reset();
    modal->m_presenting = nullptr;
    if (Window *window = Application::sharedApplication()->keyWindow())
        window->dismissModal(modal, animated);
}

} // namespace kit
