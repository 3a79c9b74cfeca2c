#pragma once
#include "kit/ui/Orientation.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>

namespace kit {

class ApplicationDelegate;
class StatusBar;
class Window;

enum class ApplicationState { NotRunning, Inactive, Active, Background };

// The running application: the key window, its status bar and
// network-activity indicator, the icon badge and the interface orientation
// (kit/ui/Application.cpp), and its life on the simulated device: the
// delegate, the state between foreground and background with the delegate
// hearing each step in the order a phone delivers them, push registration
// and remote-control events (kit/sim/Application.cpp).
class Application : public QObject {
    Q_OBJECT
public:
    static Application *sharedApplication();
    static Application &shared() { return *sharedApplication(); }

    // The launch option that holds the payload of the push notification the
    // app was launched from.
    static QString launchOptionsRemoteNotificationKey() { return QStringLiteral("UIApplicationLaunchOptionsRemoteNotificationKey"); }

    ApplicationDelegate *delegate() const { return m_delegate; }
    // Not owned; cleared by whoever owns it before it goes.
    void setDelegate(ApplicationDelegate *delegate) { m_delegate = delegate; }
    ApplicationState applicationState() const { return m_state; }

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

    Window *keyWindow() const { return m_keyWindow; }
    void setKeyWindow(Window *window);
    // The key window's status bar, or none.
    StatusBar *statusBar() const;
    bool isStatusBarHidden() const;
    void setStatusBarHidden(bool hidden);

    bool isNetworkActivityIndicatorVisible() const { return m_networkActivity; }
    void setNetworkActivityIndicatorVisible(bool visible);
    int applicationIconBadgeNumber() const { return m_badge; }
    void setApplicationIconBadgeNumber(int badge);

    InterfaceOrientation statusBarOrientation() const { return m_orientation; }
    // Turns the device: the key window asks its screens and rotates when
    // they agree. Without a window the orientation simply changes.
    bool setInterfaceOrientation(InterfaceOrientation orientation);
    // Used by Window while rotating.
    void setStatusBarOrientation(InterfaceOrientation orientation);

    // Called by a window going away.
    void windowDestroyed(Window *window);

Q_SIGNALS:
    void networkActivityIndicatorVisibleChanged(bool visible);
    void applicationIconBadgeNumberChanged(int badge);
    void orientationChanged(kit::InterfaceOrientation orientation);
    void stateChanged(kit::ApplicationState state);

private:
    Application() = default;
    void setState(ApplicationState state);

    ApplicationDelegate *m_delegate { nullptr };
    ApplicationState m_state { ApplicationState::NotRunning };
    Window *m_keyWindow { nullptr };
    bool m_networkActivity { false };
    int m_badge { 0 };
    InterfaceOrientation m_orientation { InterfaceOrientation::Portrait };
};

} // namespace kit
