#pragma once
#include "kit/ui/ViewController.h"

#include <vector>

namespace kit {

class NavigationController;
class TabBar;
class TabBarControllerDelegate;

// Tabs of screens over a tab bar. When the bar cannot hold every tab (on a
// phone, more than five) it shows the first four and a "More" entry, whose
// list is a navigation stack with its own bar; a tab chosen there is shown
// on that stack (a navigation controller's screens move onto it while
// shown, and go back when the list shows again). Tabs are never
// rearranged by the user. The tab bar hides while the shown stack holds a
// screen that hides the bottom bar when pushed.
class TabBarController : public ViewController {
    Q_OBJECT
public:
    TabBarController();
    ~TabBarController() override;

    void setViewControllers(const std::vector<std::shared_ptr<ViewController>> &controllers, bool animated = false);
    std::vector<std::shared_ptr<ViewController>> viewControllers() const { return m_controllers; }
    // The index in viewControllers(), or -1 while the More list is shown.
    int selectedIndex() const;
    // Selects in code: no delegate call. A tab in the More list is shown there.
    void setSelectedIndex(int index);
    ViewController *selectedViewController() const;
    void setSelectedViewController(ViewController *controller);

    // The tabs the bar shows (at most four and More on a phone).
    int numberOfVisibleTabs() const;
    bool showsMoreTab() const;
    NavigationController *moreNavigationController();
    // Kept for the app's sake; tabs are never rearranged.
    void setCustomizableViewControllers(const std::vector<std::shared_ptr<ViewController>> &controllers) { m_customizable = controllers; }

    TabBar *tabBar();
    TabBarControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(TabBarControllerDelegate *delegate) { m_delegate = delegate; }

    // A tap on a tab of the bar, as the user makes it.
    void tapTab(int barIndex);
    // Shows a tab of the More list on the More stack.
    void showMoreEntry(int index, bool animated);

    ViewController *visibleChild() override { return selectedViewController(); }
    void loadView() override;
    void relayout();

private:
    class ContainerView;
    void select(int barIndex, bool byUser);
    void showSelected(ViewController *from, ViewController *to, bool sendDidAppear);
    void returnBorrowedStack();
    int maximumTabs() const;

    std::vector<std::shared_ptr<ViewController>> m_controllers;
    std::vector<std::shared_ptr<ViewController>> m_customizable;
    std::shared_ptr<NavigationController> m_more;
    std::shared_ptr<ViewController> m_moreList;
    // The tab whose stack is shown on the More stack, and its screens.
    std::shared_ptr<ViewController> m_borrowedFrom;
    std::shared_ptr<ViewController> m_moreRoot;
    TabBarControllerDelegate *m_delegate { nullptr };
    TabBar *m_bar { nullptr };
    int m_selectedBarIndex { -1 };
};

} // namespace kit
