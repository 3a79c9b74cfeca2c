/*
 * Holds one tab bar controller and takes the callbacks of both the navigation stacks and the tab
 * bar, so a push inside a tab and a switch between tabs reach the same object.
 */
#pragma once
// The tab shell: six root screens, each on a navigation stack with the
// application's bar colour, and the appearance calls forwarded to them.
#include <kit/ui/Color.h>
#include <kit/ui/NavigationControllerDelegate.h>
#include <kit/ui/TabBarControllerDelegate.h>
#include <kit/ui/ViewController.h>

#include <memory>

namespace kit {
class TabBarController;
}

class mainController : public kit::ViewController, public kit::NavigationControllerDelegate, public kit::TabBarControllerDelegate {
    Q_OBJECT
public:
    // Static, so the colour can be read without a shell instance.
    static kit::Color barColor() { return kit::Color::rgb(0, 81, 186); }

    mainController();
    ~mainController() override;

    // Returns a reference to the member, not a copy: a caller that may outlive the shell must copy
    // the pointer to share ownership.
    const std::shared_ptr<kit::TabBarController> &tabBarController() const { return m_tabBarController; }

    void willShowViewController(kit::NavigationController *navigationController, kit::ViewController *controller, bool animated) override;
    void didShowViewController(kit::NavigationController *navigationController, kit::ViewController *controller, bool animated) override;
    void didSelectViewController(kit::TabBarController *tabBarController, kit::ViewController *controller) override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;

private:
    std::shared_ptr<kit::TabBarController> m_tabBarController;
};
