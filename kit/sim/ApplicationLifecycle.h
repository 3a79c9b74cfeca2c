#pragma once
// The app's life on the simulated device: its state, and the steps the device
// host (and tests) move it through, each told to the application delegate in
// the order a phone delivers them.
#include <QObject>
#include <QVariantMap>

namespace kit {

class ApplicationDelegate;

enum class ApplicationState { NotRunning, Inactive, Active, Background };

class ApplicationLifecycle : public QObject {
    Q_OBJECT
public:
    static ApplicationLifecycle &shared();

    // The launch option that holds the payload of the push notification the
    // app was launched from.
    static QString launchOptionsRemoteNotificationKey() { return QStringLiteral("UIApplicationLaunchOptionsRemoteNotificationKey"); }

    ApplicationDelegate *delegate() const { return m_delegate; }
    // Not owned; cleared by whoever owns it before it goes.
    void setDelegate(ApplicationDelegate *delegate) { m_delegate = delegate; }

    ApplicationState applicationState() const { return m_state; }

    // did-finish-launching, then did-become-active; the result is the
    // delegate's answer. Only once per run.
    bool launch(const QVariantMap &launchOptions = {});
    // will-resign-active, did-enter-background.
    void enterBackground();
    // will-enter-foreground, did-become-active.
    void enterForeground();
    // A push arriving: in the foreground the delegate just receives it; from
    // the background the user opens the app with it (will-enter-foreground,
    // the payload, did-become-active). Ignored before launch.
    void deliverRemoteNotification(const QVariantMap &payload);
    // will-resign-active when active, then will-terminate.
    void terminate();

    // Back to a device that has not launched anything (tests).
    void resetForTesting();

Q_SIGNALS:
    void stateChanged(kit::ApplicationState state);

private:
    ApplicationLifecycle() = default;
    void setState(ApplicationState state);

    ApplicationDelegate *m_delegate { nullptr };
    ApplicationState m_state { ApplicationState::NotRunning };
};

} // namespace kit
