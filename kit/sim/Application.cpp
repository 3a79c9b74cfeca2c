/*
 * Moves the app between its running states, telling the delegate at each step, and forwards push
 * registration, remote control events and URL opening to the objects that do that work.
 * Transitions go through setState(), which emits stateChanged(), so directly connected slots hear
 * of a step before the delegate does; the last step of terminate() is the exception, with the
 * delegate told first. A call that does not fit the current state returns without changing it.
 */
#include "kit/sim/Application.h"

#include "kit/foundation/Log.h"
#include "kit/media/RemoteControlCenter.h"
#include "kit/media/URLOpener.h"
#include "kit/sim/ApplicationDelegate.h"
#include "kit/sim/PushService.h"

namespace kit {

void Application::registerForRemoteNotificationTypes(int types)
{
    PushService::shared().registerForRemoteNotificationTypes(types);
}

int Application::enabledRemoteNotificationTypes() const
{
    return PushService::shared().enabledRemoteNotificationTypes();
}

void Application::beginReceivingRemoteControlEvents()
{
    RemoteControlCenter::shared().beginReceivingRemoteControlEvents();
}

void Application::endReceivingRemoteControlEvents()
{
    RemoteControlCenter::shared().endReceivingRemoteControlEvents();
}

bool Application::openURL(const QUrl &url)
{
    return URLOpener::openURL(url);
}

bool Application::canOpenURL(const QUrl &url) const
{
    return URLOpener::canOpenURL(url);
}

// A second launch returns false without reaching the delegate. The delegate's own answer is only
// handed back: when it is false, the app still goes on to Active and applicationDidBecomeActive()
// is still called.
bool Application::launch(const QVariantMap &launchOptions)
{
    if (m_state != ApplicationState::NotRunning)
        return false;
    setState(ApplicationState::Inactive);
    bool result = true;
    if (m_delegate)
        result = m_delegate->applicationDidFinishLaunchingWithOptions(*this, launchOptions);
    setState(ApplicationState::Active);
    if (m_delegate)
        m_delegate->applicationDidBecomeActive(*this);
    return result;
}

void Application::enterBackground()
{
    if (m_state != ApplicationState::Active && m_state != ApplicationState::Inactive)
        return;
    // From Active the app passes through Inactive, so stateChanged() fires twice. From Inactive it
    // goes straight to Background and applicationWillResignActive() is not called.
    if (m_state == ApplicationState::Active) {
        setState(ApplicationState::Inactive);
        if (m_delegate)
            m_delegate->applicationWillResignActive(*this);
    }
    setState(ApplicationState::Background);
    if (m_delegate)
        m_delegate->applicationDidEnterBackground(*this);
}

void Application::enterForeground()
{
    if (m_state != ApplicationState::Background)
        return;
    setState(ApplicationState::Inactive);
    if (m_delegate)
        m_delegate->applicationWillEnterForeground(*this);
    setState(ApplicationState::Active);
    if (m_delegate)
        m_delegate->applicationDidBecomeActive(*this);
}

void Application::deliverRemoteNotification(const QVariantMap &payload)
{
    switch (m_state) {
    case ApplicationState::NotRunning:
        kit::log("Push notification ignored: the application is not running");
        return;
    case ApplicationState::Active:
    case ApplicationState::Inactive:
        if (m_delegate)
            m_delegate->applicationDidReceiveRemoteNotification(*this, payload);
        return;
    case ApplicationState::Background:
        // The user opened the app from the notification: it is handed over
        // while the app is still on its way to the foreground.
        setState(ApplicationState::Inactive);
        if (m_delegate) {
            m_delegate->applicationWillEnterForeground(*this);
            // The state is Inactive while the payload is handled, so a delegate that checks it can
            // tell this push from one that arrived while the app was Active.
            m_delegate->applicationDidReceiveRemoteNotification(*this, payload);
        }
        setState(ApplicationState::Active);
        if (m_delegate)
            m_delegate->applicationDidBecomeActive(*this);
        return;
    }
}

void Application::terminate()
{
    if (m_state == ApplicationState::NotRunning)
        return;
    if (m_state == ApplicationState::Active) {
        setState(ApplicationState::Inactive);
        if (m_delegate)
            m_delegate->applicationWillResignActive(*this);
    }
    // The delegate still sees Inactive or Background during this callback. NotRunning is set only
    // after it returns, and from then on launch() is accepted again.
    if (m_delegate)
        m_delegate->applicationWillTerminate(*this);
    setState(ApplicationState::NotRunning);
}

void Application::resetForTesting()
{
    // The fields are written directly instead of through setState(), so a reset emits no
    // stateChanged() and calls no delegate.
    m_delegate = nullptr;
    m_state = ApplicationState::NotRunning;
    m_badge = 0;
    m_networkActivity = false;
}

void Application::setState(ApplicationState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

} // namespace kit
