/*
 * Runs one process-wide state machine for the app's life, in which Inactive is passed through on
 * the way into and out of Active. Each public step checks the current state, moves on through
 * setState() and tells the delegate, if one is set. Until launch() has run, the other steps do
 * nothing beyond logging a push that arrives. Nothing here is locked, so the calls belong on one
 * thread.
 */
#include "kit/sim/ApplicationLifecycle.h"

#include "kit/foundation/Log.h"
#include "kit/sim/ApplicationDelegate.h"

namespace kit {

ApplicationLifecycle &ApplicationLifecycle::shared()
{
    // Built on first use; the private constructor keeps other code from making a second one.
    static ApplicationLifecycle lifecycle;
    return lifecycle;
}

bool ApplicationLifecycle::launch(const QVariantMap &launchOptions)
{
    if (m_state != ApplicationState::NotRunning)
        return false;
    setState(ApplicationState::Inactive);
    bool result = true;
    if (m_delegate)
        result = m_delegate->applicationDidFinishLaunchingWithOptions(launchOptions);
    setState(ApplicationState::Active);
    // The delegate is checked again because the launch callback, or a slot on stateChanged(), may
    // have called setDelegate() in the meantime.
    if (m_delegate)
        m_delegate->applicationDidBecomeActive();
    return result;
}

void ApplicationLifecycle::enterBackground()
{
    if (m_state != ApplicationState::Active && m_state != ApplicationState::Inactive)
        return;
    if (m_state == ApplicationState::Active) {
        setState(ApplicationState::Inactive);
        if (m_delegate)
            m_delegate->applicationWillResignActive();
    }
    setState(ApplicationState::Background);
    if (m_delegate)
        m_delegate->applicationDidEnterBackground();
}

void ApplicationLifecycle::enterForeground()
{
    if (m_state != ApplicationState::Background)
        return;
    setState(ApplicationState::Inactive);
    if (m_delegate)
        m_delegate->applicationWillEnterForeground();
    setState(ApplicationState::Active);
    if (m_delegate)
        m_delegate->applicationDidBecomeActive();
}

// A push in Background follows the path of enterForeground() with the payload put in the middle:
// Inactive, applicationWillEnterForeground(), the payload, Active, applicationDidBecomeActive().
void ApplicationLifecycle::deliverRemoteNotification(const QVariantMap &payload)
{
    switch (m_state) {
    case ApplicationState::NotRunning:
        kit::log("Push notification ignored: the application is not running");
        return;
    case ApplicationState::Active:
    case ApplicationState::Inactive:
        if (m_delegate)
            m_delegate->applicationDidReceiveRemoteNotification(payload);
        return;
    case ApplicationState::Background:
        // The user opened the app from the notification: it is handed over
        // while the app is still on its way to the foreground.
        setState(ApplicationState::Inactive);
        if (m_delegate) {
            m_delegate->applicationWillEnterForeground();
            m_delegate->applicationDidReceiveRemoteNotification(payload);
        }
        setState(ApplicationState::Active);
        if (m_delegate)
            m_delegate->applicationDidBecomeActive();
        return;
    }
}

void ApplicationLifecycle::terminate()
{
    if (m_state == ApplicationState::NotRunning)
        return;
    // An app already in Background resigned active on its way there, so it gets only
    // applicationWillTerminate().
    if (m_state == ApplicationState::Active) {
        setState(ApplicationState::Inactive);
        if (m_delegate)
            m_delegate->applicationWillResignActive();
    }
    if (m_delegate)
        m_delegate->applicationWillTerminate();
    setState(ApplicationState::NotRunning);
}

void ApplicationLifecycle::resetForTesting()
{
    m_delegate = nullptr;
    m_state = ApplicationState::NotRunning;
}

void ApplicationLifecycle::setState(ApplicationState state)
{
    if (m_state == state)
        return;
    // Stored before the signal goes out, so a slot that reads applicationState() sees the new
    // value.
    m_state = state;
    Q_EMIT stateChanged(state);
}

} // namespace kit
