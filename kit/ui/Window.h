#pragma once
#include "kit/ui/Orientation.h"
#include "kit/ui/View.h"

#include <memory>
#include <vector>

namespace kit {

class StatusBar;
class ViewController;

// The device's screen: a top-level view of the device's size in points
// (swapped in landscape) with the status bar over its top 20 points. It
// hosts the root view controller's view at its full size, and modal
// presentations over everything, below the status bar.
class Window : public View {
    Q_OBJECT
public:
    Window();
    ~Window() override;

    StatusBar *statusBar() const { return m_statusBar; }
    std::shared_ptr<ViewController> rootViewController() const { return m_root; }
    // Shows the controller's view at the window's size, with its appearance
    // calls when the window is visible.
    void setRootViewController(const std::shared_ptr<ViewController> &controller);
    // Shows the window and makes it the application's key window; sends the
    // root controller its appearance calls.
    void makeKeyAndVisible();

    void presentModal(const std::shared_ptr<ViewController> &controller, bool animated);
    void dismissModal(const std::shared_ptr<ViewController> &controller, bool animated);
    // The controllers presented, oldest first.
    std::vector<std::shared_ptr<ViewController>> modalControllers() const { return m_modals; }

    // Turns the interface: asks the top controller (the newest modal, else
    // the root) whether it rotates; on yes sends will-rotate, resizes the
    // window, sends will-animate-rotation and did-rotate. Returns false,
    // changing nothing, when refused.
    bool rotateTo(InterfaceOrientation orientation);
    // Whenever the top screen changes (a modal shown or closed, a new root,
    // a push, a pop, a tab switch), the interface turns to an orientation the new top accepts if
    // it does not accept the current one; every screen lays out for it.
    // A container changes its top screen to incoming (a push, a pop, a tab
    // switch). When the container leads to the window's top screen, the
    // interface turns the same way: the screens shown at this moment get
    // the rotation calls and everything lays out at the new size.
    void topScreenOfContainerChanges(ViewController *container, ViewController *incoming);
    // Sizes the window to the device screen for the current orientation.
    void resizeToScreen();
    void setStatusBarHidden(bool hidden);

protected:
    void layoutSubviews() override;

private:
    QRectF contentFrame() const;
    ViewController *topController() const;
    // Turns to the first orientation top accepts (upright first) when it
    // does not accept the current one; true when it turned.
    bool turnToOrientationAcceptedBy(ViewController *top);
    // The rotation calls around resizing the window, for every controller.
    void turn(InterfaceOrientation orientation);

    StatusBar *m_statusBar { nullptr };
    std::shared_ptr<ViewController> m_root;
    std::vector<std::shared_ptr<ViewController>> m_modals;
    // Dismissed, their views still sliding away.
    std::vector<std::shared_ptr<ViewController>> m_dismissing;
    bool m_visible { false };
};

} // namespace kit
