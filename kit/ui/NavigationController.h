#pragma once
#include "kit/ui/ViewController.h"

#include <functional>
#include <vector>

namespace kit {

class NavigationBar;
class NavigationControllerDelegate;
class Toolbar;

// A stack of screens under a navigation bar, with a toolbar that screens
// can show. The bar starts below the status bar when the stack's view
// reaches under it. Popped controllers are kept until the event loop
// turns, so a screen may pop itself from inside any callback.
class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(const std::shared_ptr<ViewController> &root = {});
    ~NavigationController() override;

    void pushViewController(const std::shared_ptr<ViewController> &controller, bool animated);
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewController(ViewController *controller, bool animated);
    // Replaces the stack without animation or appearance calls for the
    // screens in between.
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>> &controllers, bool animated);

    std::vector<std::shared_ptr<ViewController>> viewControllers() const { return m_stack; }
    ViewController *topViewController() const { return m_stack.empty() ? nullptr : m_stack.back().get(); }
    ViewController *visibleViewController() const;

    NavigationBar *navigationBar();
    Toolbar *toolbar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    bool isToolbarHidden() const { return m_toolbarHidden; }
    void setToolbarHidden(bool hidden, bool animated = false);

    NavigationControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(NavigationControllerDelegate *delegate) { m_delegate = delegate; }

    // True when a screen on the stack asks to hide the tab bar.
    bool wantsBottomBarHidden() const;

    ViewController *visibleChild() override { return topViewController(); }
    TabBarItem *tabBarItem() override;
    void loadView() override;

    // Called by ViewController::setToolbarItems().
    void toolbarItemsChanged(ViewController *controller, bool animated);
    // Lays the bar, content and toolbar out again (after the view moved).
    void relayout();
    // Told after every change of the stack, and once a transition has
    // ended (used by the tab bar).
    std::function<void()> onStackChanged;
    std::function<void()> onDidShow;

private:
    class ContainerView;
    friend class ContainerView;
    void transition(ViewController *from, ViewController *to, bool forward, bool animated,
                    std::vector<std::shared_ptr<ViewController>> leaving);
    void showTop();
    QRectF contentFrame() const;
    void keepUntilLoopTurns(std::vector<std::shared_ptr<ViewController>> controllers);
    QString backTitleFor(size_t index) const;

    std::vector<std::shared_ptr<ViewController>> m_stack;
    std::vector<std::shared_ptr<ViewController>> m_recentlyPopped;
    // Lets a transition's end tell whether the stack still exists.
    std::shared_ptr<const bool> m_alive { std::make_shared<const bool>(true) };
    // The screens sliding off in a running transition.
    std::vector<std::weak_ptr<ViewController>> m_sliding;
    std::shared_ptr<ViewController> m_tabRoot;
    NavigationControllerDelegate *m_delegate { nullptr };
    NavigationBar *m_bar { nullptr };
    Toolbar *m_toolbar { nullptr };
    bool m_barHidden { false };
    bool m_toolbarHidden { true };
    bool m_transitioning { false };
};

} // namespace kit
