#include "kit/ui/Window.h"

#include "kit/ui/AlertView.h"
#include "kit/ui/Animation.h"
#include "kit/ui/Application.h"
#include "kit/ui/Screen.h"
#include "kit/ui/StatusBar.h"
#include "kit/ui/ViewController.h"

#include <QPointer>

namespace kit {

Window::Window()
{
    setBackgroundColor(Color::blackColor());
    m_statusBar = new StatusBar(QRectF(0, 0, Screen::bounds().width(), StatusBar::height));
    addSubview(m_statusBar);
    resizeToScreen();
}

Window::~Window()
{
    // Alerts belong to their queue, not to the window they are shown in.
    for (AlertView *alert : findChildren<AlertView *>(Qt::FindDirectChildrenOnly))
        alert->setParent(nullptr);
    // Qt deletes the children that are left with the window, while a controller held elsewhere
    // would still point at its view. Modals still sliding out need the same care.
    for (auto *list : { &m_modals, &m_dismissing }) {
        for (auto &modal : *list) {
            if (modal->isViewLoaded())
                modal->view()->setParent(nullptr);
        }
    }
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setParent(nullptr);
    Application::sharedApplication()->windowDestroyed(this);
}

void Window::resizeToScreen()
{
    QSizeF size = Screen::bounds().size();
    // The orientation must be set before this is called: in landscape a 320 by 480 screen becomes
    // 480 by 320.
    if (Orientation::isLandscape(Application::sharedApplication()->statusBarOrientation()))
        size.transpose();
    setFrame(QRectF(QPointF(0, 0), size));
    setFixedSize(frame().size().toSize());
}

QRectF Window::contentFrame() const
{
    const double top = m_statusBar->isHidden() ? 0 : StatusBar::height;
    return QRectF(0, top, bounds().width(), bounds().height() - top);
}

void Window::layoutSubviews()
{
    if (!m_statusBar)
        return;
    m_statusBar->setFrame(QRectF(0, 0, bounds().width(), StatusBar::height));
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setFrame(bounds());
    // Modals being dismissed are not in this list, so a layout does not pull them back from their
    // slide.
    for (auto &modal : m_modals)
        modal->view()->setFrame(contentFrame());
    // Screens are inserted below the status bar, which has to stay above them.
    bringSubviewToFront(m_statusBar);
}

void Window::setStatusBarHidden(bool hidden)
{
    m_statusBar->setHidden(hidden);
    // The window's size does not change, so setFrame() would not lay out, yet contentFrame() has
    // changed for the modals.
    layoutSubviews();
}

void Window::setRootViewController(const std::shared_ptr<ViewController> &controller)
{
    if (m_root == controller)
        return;
    if (m_root && m_root->isViewLoaded()) {
        if (m_visible)
            m_root->viewWillDisappear(false);
        m_root->view()->setHidden(true);
        m_root->view()->setParent(nullptr);
        if (m_visible)
            m_root->viewDidDisappear(false);
    }
    m_root = nullptr;
    if (!controller)
        return;
    // A new root that does not turn the way the interface is held comes up
    // the way it does (it is laid out below, at the new size).
    if (m_modals.empty())
        turnToOrientationAcceptedBy(controller.get());
    m_root = controller;
    View *view = controller->view();
    if (m_visible)
        controller->viewWillAppear(false);
    view->setFrame(bounds());
    insertSubviewBelow(view, m_statusBar);
    if (m_visible)
        controller->viewDidAppear(false);
}

void Window::makeKeyAndVisible()
{
    Application::sharedApplication()->setKeyWindow(this);
    AlertView::showNext();
    // Calling again makes this the key window and asks for the next alert, but repeats no
    // appearance calls.
    if (m_visible)
        return;
    if (m_root)
        m_root->viewWillAppear(false);
    m_visible = true;
    show();
    if (m_root)
        m_root->viewDidAppear(false);
}

void Window::presentModal(const std::shared_ptr<ViewController> &controller, bool animated)
{
    // A screen that does not turn the way the interface is held comes up
    // the way it does; the screens under it turn with it.
    turnToOrientationAcceptedBy(controller.get());
    m_modals.push_back(controller);
    View *view = controller->view();
    controller->viewWillAppear(animated);
    const QRectF target = contentFrame();
    view->setFrame(target.translated(0, animated && Animation::enabled() ? target.height() : 0));
    insertSubviewBelow(view, m_statusBar);
    view->setHidden(false);
    std::weak_ptr<ViewController> weak = controller;
    Animation::animate(animated ? 0.35 : 0, [view, target] { view->setFrame(target); }, [weak, animated] {
        if (auto c = weak.lock())
            c->viewDidAppear(animated);
    });
}

void Window::dismissModal(const std::shared_ptr<ViewController> &controller, bool animated)
{
    auto it = std::find(m_modals.begin(), m_modals.end(), controller);
    if (it == m_modals.end())
        return;
    m_modals.erase(it);
    // The window keeps the controller alive until its view has gone.
    m_dismissing.push_back(controller);
    controller->viewWillDisappear(animated);
    View *view = controller->view();
    // The screen now on top may not turn the way the closing one did (a
    // portrait-only list under a player turned to landscape): the interface
    // turns back while the closing one slides away, at the new size.
    if (turnToOrientationAcceptedBy(topController()))
        view->setFrame(contentFrame());
    QPointer<View> guard(view);
    QPointer<Window> self(this);
    std::weak_ptr<ViewController> weak = controller;
    const QRectF target = view->frame().translated(0, view->frame().height());
    Animation::animate(animated ? 0.35 : 0, [view, target] { view->setFrame(target); }, [self, weak, guard, animated] {
        auto c = weak.lock();
        if (!self || !c)
            return;
        if (guard) {
            guard->setHidden(true);
            guard->setParent(nullptr);
        }
        c->viewDidDisappear(animated);
        std::erase(self->m_dismissing, c);
    });
}

ViewController *Window::topController() const
{
    return !m_modals.empty() ? m_modals.back().get() : m_root.get();
}

bool Window::rotateTo(InterfaceOrientation orientation)
{
    if (orientation == Application::sharedApplication()->statusBarOrientation())
        return true;
    ViewController *top = topController();
    if (top && !top->shouldAutorotateToInterfaceOrientation(orientation))
        return false;
    turn(orientation);
    return true;
}

void Window::topScreenOfContainerChanges(ViewController *container, ViewController *incoming)
{
    // A stack under a modal, or a tab not shown, changes nothing on screen.
    for (ViewController *c = topController(); c; c = c->visibleChild()) {
        if (c == container) {
            turnToOrientationAcceptedBy(incoming);
            return;
        }
    }
}

bool Window::turnToOrientationAcceptedBy(ViewController *top)
{
    if (!top || top->shouldAutorotateToInterfaceOrientation(Application::sharedApplication()->statusBarOrientation()))
        return false;
    // Upright first, as a phone puts a portrait screen.
    for (const InterfaceOrientation orientation : { InterfaceOrientation::Portrait, InterfaceOrientation::LandscapeLeft,
             InterfaceOrientation::LandscapeRight, InterfaceOrientation::PortraitUpsideDown }) {
        if (top->shouldAutorotateToInterfaceOrientation(orientation)) {
            turn(orientation);
            return true;
        }
    }
    return false;
}

void Window::turn(InterfaceOrientation orientation)
{
    Application *app = Application::sharedApplication();
    const InterfaceOrientation from = app->statusBarOrientation();
    const double duration = 0.3;
    auto everyone = [this](auto &&call) {
        if (m_root)
            call(m_root.get());
        for (auto &modal : m_modals)
            call(modal.get());
    };
    everyone([&](ViewController *c) { c->willRotateToInterfaceOrientation(orientation, duration); });
    app->setStatusBarOrientation(orientation);
    resizeToScreen();
    everyone([&](ViewController *c) { c->willAnimateRotationToInterfaceOrientation(orientation, duration); });
    everyone([&](ViewController *c) { c->didRotateFromInterfaceOrientation(from); });
}

} // namespace kit
