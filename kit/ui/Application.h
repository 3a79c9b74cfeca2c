#pragma once
#include "kit/ui/Orientation.h"

#include <QObject>

namespace kit {

class StatusBar;
class Window;

// The running application as screens see it: the key window, its status bar
// and network-activity indicator, the icon badge and the interface
// orientation. The device host (kit/sim) builds the window and delivers the
// application delegate's callbacks; the signals let it show the badge and
// indicator.
class Application : public QObject {
    Q_OBJECT
public:
    static Application *sharedApplication();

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

private:
    Application() = default;
    Window *m_keyWindow { nullptr };
    bool m_networkActivity { false };
    int m_badge { 0 };
    InterfaceOrientation m_orientation { InterfaceOrientation::Portrait };
};

} // namespace kit
