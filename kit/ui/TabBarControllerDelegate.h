#pragma once

namespace kit {

class TabBarController;
class ViewController;

// Told of every tab the user selects, the tab already selected included. A
// tab bar controller with a delegate sends the selected tab no appearance
// calls of its own (see ViewController on appearance calls).
class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual void didSelectViewController(TabBarController *, ViewController *) { }
};

} // namespace kit
