/*
 * Keeps interface state that outlasts any one window (network activity, icon badge, orientation)
 * beside an unowned pointer to the key window. Status-bar calls go to that window; without one
 * they do nothing or return null or false. Setters for the stored values return early on an
 * unchanged value and otherwise store before they emit, so a slot already reads the new state.
 */
#include "kit/ui/Application.h"

#include "kit/ui/StatusBar.h"
#include "kit/ui/Window.h"

namespace kit {

Application *Application::sharedApplication()
{
    static Application *application = new Application();
    return application;
}

void Application::setKeyWindow(Window *window)
{
    m_keyWindow = window;
    // The flag is held here, so a window that becomes key later is still given the current value.
    if (window)
        window->statusBar()->setNetworkActivityIndicatorVisible(m_networkActivity);
}

StatusBar *Application::statusBar() const
{
    return m_keyWindow ? m_keyWindow->statusBar() : nullptr;
}

bool Application::isStatusBarHidden() const
{
    return m_keyWindow ? m_keyWindow->statusBar()->isHidden() : false;
}

void Application::setStatusBarHidden(bool hidden)
{
    if (m_keyWindow)
        m_keyWindow->setStatusBarHidden(hidden);
}

void Application::setNetworkActivityIndicatorVisible(bool visible)
{
    if (m_networkActivity == visible)
        return;
    m_networkActivity = visible;
    if (StatusBar *bar = statusBar())
        bar->setNetworkActivityIndicatorVisible(visible);
    Q_EMIT networkActivityIndicatorVisibleChanged(visible);
}

void Application::setApplicationIconBadgeNumber(int badge)
{
    if (m_badge == badge)
        return;
    m_badge = badge;
    Q_EMIT applicationIconBadgeNumberChanged(badge);
}

bool Application::setInterfaceOrientation(InterfaceOrientation orientation)
{
    if (m_keyWindow)
        return m_keyWindow->rotateTo(orientation);
    setStatusBarOrientation(orientation);
    return true;
}

void Application::setStatusBarOrientation(InterfaceOrientation orientation)
{
    if (m_orientation == orientation)
        return;
    m_orientation = orientation;
    Q_EMIT orientationChanged(orientation);
}

void Application::windowDestroyed(Window *window)
{
    // Another window going away must leave the key window in place; only a match clears the
    // pointer, which would otherwise dangle.
    if (m_keyWindow == window)
        m_keyWindow = nullptr;
}

} // namespace kit
