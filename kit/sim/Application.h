#pragma once
// The application object of the simulated device: its delegate, its state
// (the device host and tests move it between foreground and background, the
// delegate hearing each step in the order a phone delivers them), the badge
// and the network-activity indicator.
#include <QObject>
#include <QUrl>
#include <QVariantMap>

namespace kit {

class ApplicationDelegate;

enum class ApplicationState { NotRunning, Inactive, Active, Background };

class Application : public QObject {
    Q_OBJECT
public:
    static Application &shared();

    // The launch option that holds the payload of the push notification the
    // app was launched from.
    static QString launchOptionsRemoteNotificationKey() { return QStringLiteral("UIApplicationLaunchOptionsRemoteNotificationKey"); }

    ApplicationDelegate *delegate() const { return m_delegate; }
    // Not owned; cleared by whoever owns it before it goes.
    void setDelegate(ApplicationDelegate *delegate) { m_delegate = delegate; }

    ApplicationState applicationState() const { return m_state; }

    int applicationIconBadgeNumber() const { return m_badge; }
    void setApplicationIconBadgeNumber(int number);
    bool isNetworkActivityIndicatorVisible() const { return m_networkActivity; }
    void setNetworkActivityIndicatorVisible(bool visible);

    // Push kinds as a bit set: badge 1, sound 2, alert 4.
    enum RemoteNotificationType { RemoteNotificationTypeNone = 0, RemoteNotificationTypeBadge = 1, RemoteNotificationTypeSound = 2, RemoteNotificationTypeAlert = 4 };
    // The token (or the failure) reaches the delegate from the main loop later.
    void registerForRemoteNotificationTypes(int types);
    int enabledRemoteNotificationTypes() const;

    void beginReceivingRemoteControlEvents();
    void endReceivingRemoteControlEvents();
    bool openURL(const QUrl &url);
    bool canOpenURL(const QUrl &url) const;

    // The device's side. launch() runs did-finish-launching, then
    // did-become-active; its result is the delegate's answer.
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
    void badgeNumberChanged(int number);
    void networkActivityIndicatorVisibleChanged(bool visible);

private:
    Application() = default;
    void setState(ApplicationState state);

    ApplicationDelegate *m_delegate { nullptr };
    ApplicationState m_state { ApplicationState::NotRunning };
    int m_badge { 0 };
    bool m_networkActivity { false };
};

} // namespace kit
