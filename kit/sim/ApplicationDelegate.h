#pragma once
// What the app hears from the simulated device: its launch, its moves between
// the foreground and the background, and the push service. Every callback is
// optional.
#include <QByteArray>
#include <QString>
#include <QVariantMap>

namespace kit {

class Application;
class Window;

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    // The window the device made for the app; the delegate never makes one.
    Window *window() const { return m_window; }
    void setWindow(Window *window) { m_window = window; }

    virtual bool applicationDidFinishLaunchingWithOptions(Application &, const QVariantMap & /*launchOptions*/) { return true; }
    virtual void applicationDidBecomeActive(Application &) { }
    virtual void applicationWillResignActive(Application &) { }
    virtual void applicationDidEnterBackground(Application &) { }
    virtual void applicationWillEnterForeground(Application &) { }
    virtual void applicationWillTerminate(Application &) { }

    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application &, const QByteArray & /*token*/) { }
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(Application &, const QString & /*error*/) { }
    virtual void applicationDidReceiveRemoteNotification(Application &, const QVariantMap & /*payload*/) { }

private:
    Window *m_window { nullptr };
};

} // namespace kit
