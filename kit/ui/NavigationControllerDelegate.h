#pragma once

namespace kit {

class NavigationController;
class ViewController;

// Told when a navigation stack changes the screen it shows. A navigation
// controller with a delegate leaves viewWillAppear:/viewDidAppear: of the
// shown screen to the delegate (see ViewController on appearance calls).
class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController *, ViewController *, bool animated) { (void)animated; }
    virtual void didShowViewController(NavigationController *, ViewController *, bool animated) { (void)animated; }
};

} // namespace kit
