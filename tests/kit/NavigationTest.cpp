/*
 * Drives whole controller trees in a test window and checks what screens and users notice: which
 * tabs show, which appearance calls arrive, how the interface turns and how the navigation bar
 * fits its titles. Tabs builds the tree, a tab bar controller over six navigation controllers with
 * one Screen each, and UIDriver taps in it or turns it. Screen counts the calls it receives, so a
 * test compares totals after each action. The optional Shell is set as delegate and forwards some
 * of these calls itself. Device profile and interface orientation are shared by the whole process,
 * so Tabs sets both before it builds anything, and a test that turns the device sets portrait
 * again at its end.
 */
#include "kit/ui/Application.h"
#include "kit/ui/BarButton.h"
#include "kit/ui/Device.h"
#include "kit/ui/Font.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationControllerDelegate.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/TabBar.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/TabBarControllerDelegate.h"
#include "kit/ui/TabBarItem.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"
#include "support/UIDriver.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

// The counters are never reset, so the numbers a test expects are totals since the screen was
// made, not since the last step.
class Screen : public ViewController {
public:
    explicit Screen(const QString &name, bool rotatesOnTablet = true) : m_rotates(rotatesOnTablet) { setTitle(name); }
    int willAppear { 0 };
    int didAppear { 0 };
    int willDisappear { 0 };
    int didDisappear { 0 };
    QList<InterfaceOrientation> rotatedFrom;
    void viewWillAppear(bool) override { ++willAppear; }
    void viewDidAppear(bool) override { ++didAppear; }
    void viewWillDisappear(bool) override { ++willDisappear; }
    void viewDidDisappear(bool) override { ++didDisappear; }
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation o) override
    {
        // Portrait is accepted on every device, another orientation only on a tablet and only if
        // the screen was made with rotatesOnTablet. The profile is read at each call, so a change
        // of profile affects screens that already exist.
        return o == InterfaceOrientation::Portrait || (m_rotates && Device::currentDevice().isPad());
    }
    // Keeps the orientation that was left, not the new one: a turn from portrait to landscape adds
    // Portrait.
    void didRotateFromInterfaceOrientation(InterfaceOrientation from) override { rotatedFrom << from; }
    QList<QSizeF> laidOut;
    // Each entry is the size at the moment of the call. If the last entry equals the current
    // bounds, no later change of size went untold.
    void viewDidLayoutSubviews() override { laidOut << view()->bounds().size(); }

private:
    bool m_rotates;
};

// Forwards appearance calls itself, as the app's tab shell does.
class Shell : public NavigationControllerDelegate, public TabBarControllerDelegate {
public:
    int selections { 0 };
    void willShowViewController(NavigationController *, ViewController *c, bool animated) override { c->viewWillAppear(animated); }
    void didShowViewController(NavigationController *, ViewController *c, bool animated) override { c->viewDidAppear(animated); }
    void didSelectViewController(TabBarController *, ViewController *c) override
    {
        // The controller handed in is the tab's navigation controller; the tests expect the call
        // to reach the Screen on top of it. Only viewDidAppear is sent here, because kit sends
        // viewWillAppear for a tapped tab itself.
        ++selections;
        c->viewDidAppear(false);
    }
};

// Members are destroyed in reverse order, so the driver goes before the window whose address it
// was given. A Shell must outlive the Tabs; the tests declare it first for that reason.
struct Tabs {
    explicit Tabs(Device::Profile profile, Shell *shell = nullptr)
    {
        // The profile is set before the window exists, as the window's size and the number of
        // visible tabs follow from it. The orientation is set too, since an earlier test may have
        // left another one.
        Device::currentDevice().setProfile(profile);
        Application::sharedApplication()->setStatusBarOrientation(InterfaceOrientation::Portrait);
        window = std::make_unique<Window>();
        tabs = ViewController::create<TabBarController>();
        std::vector<std::shared_ptr<ViewController>> list;
        // Six tabs are one more than a phone's bar has places, so Tab 5 and Tab 6 move to the More
        // list, while a tablet shows all of them.
        for (int i = 0; i < 6; ++i) {
            screens.push_back(ViewController::create<Screen>(QStringLiteral("Tab %1").arg(i + 1)));
            auto nav = ViewController::create<NavigationController>(screens.back());
            nav->navigationBar()->setTintColor(Color::rgb(0, 81, 186));
            if (shell)
                nav->setDelegate(shell);
            navs.push_back(nav);
            list.push_back(nav);
        }
        // Both kinds of delegate are in place before the window is shown, so the first tab's
        // appearance calls already pass through the shell.
        if (shell)
            tabs->setDelegate(shell);
        tabs->setViewControllers(list);
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        driver = std::make_unique<UIDriver>(window.get());
    }
    std::unique_ptr<Window> window;
    std::shared_ptr<TabBarController> tabs;
    std::vector<std::shared_ptr<Screen>> screens;
    std::vector<std::shared_ptr<NavigationController>> navs;
    std::unique_ptr<UIDriver> driver;
};

} // namespace

TEST(TabBarController, PhoneShowsFourTabsAndMoreListingTheRest)
{
    Tabs t(Device::Profile::Phone);
    // Five places: four real tabs and More.
    ASSERT_EQ(t.tabs->numberOfVisibleTabs(), 5);
    EXPECT_TRUE(t.tabs->showsMoreTab());
    EXPECT_EQ(t.tabs->tabBar()->items().last()->title(), QStringLiteral("More"));
    // Index 4 is a place in the bar, here the More tab, and not the fifth controller.
    ASSERT_TRUE(t.driver->tapTab(t.tabs.get(), 4));
    // The root view of the More stack is the list itself. The cast gives null for a view of
    // another type, which the next assertion catches.
    auto *list = qobject_cast<TableView *>(t.tabs->moreNavigationController()->topViewController()->view());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(t.driver->numberOfRows(list, 0), 2);
    EXPECT_EQ(t.driver->cellText(list, IndexPath { 0, 0 }), QStringLiteral("Tab 5"));
    EXPECT_EQ(t.driver->cellText(list, IndexPath { 0, 1 }), QStringLiteral("Tab 6"));
    EXPECT_EQ(t.driver->accessory(list, IndexPath { 0, 1 }), TableViewCell::AccessoryType::DisclosureIndicator);

    // Picking an entry shows its screen on the More stack, with a back button.
    ASSERT_TRUE(t.driver->tapRow(list, IndexPath { 0, 1 }));
    // Row 1 of the list stands for controller 4 + 1 = 5. While it shows, the screen itself sits on
    // the More stack, and so its navigationController is the More one and not navs[5].
    EXPECT_EQ(t.tabs->moreNavigationController()->topViewController(), t.screens[5].get());
    EXPECT_EQ(t.screens[5]->navigationController(), t.tabs->moreNavigationController());
    // selectedIndex counts through all six controllers, not through the places in the bar.
    EXPECT_EQ(t.tabs->selectedIndex(), 5);
    ASSERT_TRUE(t.driver->tapBackButton(t.tabs->moreNavigationController()));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    EXPECT_EQ(t.navs[5]->topViewController(), t.screens[5].get()) << "the screen goes home when the list shows again";
}

TEST(TabBarController, TabletShowsAllSixTabs)
{
    Tabs t(Device::Profile::Tablet);
    EXPECT_EQ(t.tabs->numberOfVisibleTabs(), 6);
    EXPECT_FALSE(t.tabs->showsMoreTab());
    // Without a More tab, place and controller index are the same, so the last place selects
    // controller 5 directly.
    ASSERT_TRUE(t.driver->tapTab(t.tabs.get(), 5));
    EXPECT_EQ(t.tabs->selectedIndex(), 5);
}

// No delegate is set here, so all counted calls come from kit.
TEST(Appearance, WithoutDelegatesKitSendsEachCallOnce)
{
    Tabs t(Device::Profile::Phone);
    EXPECT_EQ(t.screens[0]->willAppear, 1);
    EXPECT_EQ(t.screens[0]->didAppear, 1);
    auto pushed = ViewController::create<Screen>(QStringLiteral("Pushed"));
    t.navs[0]->pushViewController(pushed, true);
    // Checked before the animations are waited for: viewWillAppear is sent during the push itself,
    // viewDidAppear only at its end.
    EXPECT_EQ(pushed->willAppear, 1);
    EXPECT_EQ(pushed->didAppear, 0) << "did-appear waits for the slide";
    ASSERT_TRUE(UIDriver::waitForAnimations());
    EXPECT_EQ(pushed->didAppear, 1);
    EXPECT_EQ(t.screens[0]->didDisappear, 1);
    ASSERT_TRUE(t.driver->tapTab(t.tabs.get(), 1));
    EXPECT_EQ(t.screens[1]->willAppear, 1);
    EXPECT_EQ(t.screens[1]->didAppear, 1);
    // The screen on top of the first tab's stack is the one that leaves with the tab. The root
    // under it had its call when it was covered.
    EXPECT_EQ(pushed->didDisappear, 1);
}

TEST(Appearance, AForwardingShellMakesScreensReceiveEachCallExactlyOnce)
{
    Shell shell;
    Tabs t(Device::Profile::Phone, &shell);
    EXPECT_EQ(t.screens[0]->willAppear, 1);
    EXPECT_EQ(t.screens[0]->didAppear, 1);

    auto pushed = ViewController::create<Screen>(QStringLiteral("Pushed"));
    t.navs[0]->pushViewController(pushed, true);
    ASSERT_TRUE(UIDriver::waitForAnimations());
    EXPECT_EQ(pushed->willAppear, 1);
    EXPECT_EQ(pushed->didAppear, 1);
    ASSERT_TRUE(t.driver->tapBackButton(t.navs[0].get()));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    // One call from the start and one from coming back after the pop.
    EXPECT_EQ(t.screens[0]->willAppear, 2);
    EXPECT_EQ(t.screens[0]->didAppear, 2);
    EXPECT_EQ(pushed->didDisappear, 1);

    // A tab the user selects gets viewWillAppear: from kit and viewDidAppear:
    // from the shell, once each; the one it leaves both disappearance calls.
    ASSERT_TRUE(t.driver->tapTab(t.tabs.get(), 1));
    EXPECT_EQ(shell.selections, 1);
    EXPECT_EQ(t.screens[1]->willAppear, 1);
    EXPECT_EQ(t.screens[1]->didAppear, 1);
    // The first time it was covered by the push, the second time its tab was left.
    EXPECT_EQ(t.screens[0]->willDisappear, 2);
    EXPECT_EQ(t.screens[0]->didDisappear, 2);
    // Selecting the current tab again only tells the shell, which sends its
    // viewDidAppear: again.
    ASSERT_TRUE(t.driver->tapTab(t.tabs.get(), 1));
    EXPECT_EQ(shell.selections, 2);
    EXPECT_EQ(t.screens[1]->willAppear, 1);
    EXPECT_EQ(t.screens[1]->didAppear, 2);
    // Coming back to a tab is a new show: both calls once more.
    ASSERT_TRUE(t.driver->tapTab(t.tabs.get(), 0));
    // Three shows so far: at the start, after the pop and on the return to its tab.
    EXPECT_EQ(t.screens[0]->willAppear, 3);
    EXPECT_EQ(t.screens[0]->didAppear, 3);
    // A tab selected in code gets both from kit and the shell hears nothing.
    t.tabs->setSelectedIndex(2);
    // Still three, from the taps on tab 1, tab 1 again and tab 0. Selecting in code must not add a
    // fourth.
    EXPECT_EQ(shell.selections, 3);
    EXPECT_EQ(t.screens[2]->willAppear, 1);
    EXPECT_EQ(t.screens[2]->didAppear, 1);
}

TEST(Appearance, AScreenOfTheFurtherListGetsEachCallOnceThroughAForwardingShell)
{
    Shell shell;
    Tabs t(Device::Profile::Phone, &shell);
    ASSERT_TRUE(t.driver->tapTab(t.tabs.get(), 4));
    auto *list = qobject_cast<TableView *>(t.tabs->moreNavigationController()->topViewController()->view());
    ASSERT_NE(list, nullptr);
    // Row 0 is the fifth controller, whose screen is screens[4].
    ASSERT_TRUE(t.driver->tapRow(list, IndexPath { 0, 0 }));
    // Waits for the first viewDidAppear only; the exact count is checked afterwards, so a call
    // sent twice by then is noticed.
    ASSERT_TRUE(UIDriver::runUntil([&] { return t.screens[4]->didAppear > 0; }));
    EXPECT_EQ(t.screens[4]->willAppear, 1);
    EXPECT_EQ(t.screens[4]->didAppear, 1);
    // Away to another tab and back to the further list showing it.
    ASSERT_TRUE(t.driver->tapTab(t.tabs.get(), 0));
    EXPECT_EQ(t.screens[4]->willDisappear, 1);
    EXPECT_EQ(t.screens[4]->didDisappear, 1);
    ASSERT_TRUE(t.driver->tapTab(t.tabs.get(), 4));
    EXPECT_EQ(t.screens[4]->willAppear, 2);
    EXPECT_EQ(t.screens[4]->didAppear, 2);
}

TEST(Rotation, APortraitOnlyPhoneScreenRefusesAndATabletTurns)
{
    {
        // The inner scope destroys the phone's tree before the tablet profile is set, so no window
        // of the phone's size is left over.
        Tabs t(Device::Profile::Phone);
        EXPECT_FALSE(t.driver->turnDevice(InterfaceOrientation::LandscapeLeft));
        EXPECT_EQ(Application::sharedApplication()->statusBarOrientation(), InterfaceOrientation::Portrait);
        EXPECT_EQ(t.window->frame().size(), QSizeF(320, 480));
    }
    Tabs t(Device::Profile::Tablet);
    EXPECT_TRUE(t.driver->turnDevice(InterfaceOrientation::LandscapeRight));
    EXPECT_EQ(t.window->frame().size(), QSizeF(1024, 768));
    // Exactly one entry: the screen was told of the turn once, with the orientation it came from.
    EXPECT_EQ(t.screens[0]->rotatedFrom, QList<InterfaceOrientation>({ InterfaceOrientation::Portrait }));
    EXPECT_EQ(t.navs[0]->navigationBar()->frame().height(), NavigationBar::landscapeHeight);
    // The orientation belongs to the shared application and outlives this tree, so it is set back
    // for the tests that follow.
    Application::sharedApplication()->setInterfaceOrientation(InterfaceOrientation::Portrait);
}

TEST(Rotation, AScreenIsToldOfEachNewSizeOfItsViewAlsoWhenItWasCoveredDuringTheTurn)
{
    Tabs t(Device::Profile::Tablet);
    auto cover = ViewController::create<Screen>(QStringLiteral("Cover"));
    t.navs[0]->pushViewController(cover, false);
    ASSERT_TRUE(UIDriver::waitForAnimations());
    // Drops the sizes noted while the tree was built and the cover pushed. An entry found later
    // can only come from the turn or the pop.
    t.screens[0]->laidOut.clear();

    ASSERT_TRUE(t.driver->turnDevice(InterfaceOrientation::LandscapeLeft));
    ASSERT_FALSE(cover->laidOut.isEmpty());
    EXPECT_EQ(cover->laidOut.last(), cover->view()->bounds().size());
    EXPECT_EQ(cover->view()->frame().width(), 1024);
    EXPECT_TRUE(t.screens[0]->laidOut.isEmpty()) << "off the stack's view while covered";

    // The pop puts the covered view back in the stack, where it has to take the landscape width,
    // 1024, and tell its screen of it.
    t.navs[0]->popViewControllerAnimated(false);
    ASSERT_TRUE(UIDriver::waitForAnimations());
    ASSERT_FALSE(t.screens[0]->laidOut.isEmpty());
    EXPECT_EQ(t.screens[0]->laidOut.last(), t.screens[0]->view()->bounds().size());
    EXPECT_EQ(t.screens[0]->laidOut.last().width(), 1024);
    Application::sharedApplication()->setInterfaceOrientation(InterfaceOrientation::Portrait);
}

TEST(NavigationController, RightBarButtonActionRunsAndHideBottomBarHidesTheTabBar)
{
    Tabs t(Device::Profile::Phone);
    int pressed = 0;
    t.screens[0]->navigationItem()->setRightBarButtonItem(
        BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Refresh, [&](BarButtonItem *) { ++pressed; }));
    ASSERT_TRUE(t.driver->tapRightBarButton(t.navs[0].get()));
    EXPECT_EQ(pressed, 1);
    t.screens[0]->navigationItem()->rightBarButtonItem()->setEnabled(false);
    // The result of the tap is not checked; what matters is that the action of a disabled button
    // does not run.
    t.driver->tapRightBarButton(t.navs[0].get());
    EXPECT_EQ(pressed, 1);

    auto pushed = ViewController::create<Screen>(QStringLiteral("Detail"));
    pushed->setHidesBottomBarWhenPushed(true);
    t.navs[0]->pushViewController(pushed, false);
    // The push is not animated, so the tab bar has to be hidden as soon as the call returns.
    EXPECT_TRUE(t.tabs->tabBar()->isHidden());
    EXPECT_EQ(t.navs[0]->navigationBar()->title(), QStringLiteral("Detail"));
    // The bar sits below the status bar.
    EXPECT_EQ(t.navs[0]->navigationBar()->frame().top(), 20);
    t.navs[0]->popViewControllerAnimated(false);
    EXPECT_FALSE(t.tabs->tabBar()->isHidden());
}

TEST(TabBarController, ATabShownInTheFurtherListKeepsItsWholeStack)
{
    Tabs t(Device::Profile::Phone);
    auto pushed = ViewController::create<Screen>(QStringLiteral("Pushed"));
    // This stack is not on screen yet, so the push prepares two screens, root and pushed, that
    // must later move together.
    t.navs[5]->pushViewController(pushed, false);
    t.tabs->setSelectedIndex(5);
    NavigationController *more = t.tabs->moreNavigationController();
    EXPECT_EQ(more->topViewController(), pushed.get());
    EXPECT_EQ(more->viewControllers().size(), 3u) << "the list, the tab's root and the pushed screen";
    EXPECT_EQ(t.screens[5]->willAppear, 0) << "only the top screen comes on screen";
    EXPECT_EQ(pushed->didAppear, 1);

    // Another entry of the list: the first tab takes its whole stack home.
    t.tabs->setSelectedIndex(4);
    // The More stack now holds the list and the screen of tab 5; the two screens of tab 6 went
    // back to navs[5] in their old order.
    EXPECT_EQ(more->topViewController(), t.screens[4].get());
    ASSERT_EQ(t.navs[5]->viewControllers().size(), 2u);
    EXPECT_EQ(t.navs[5]->topViewController(), pushed.get());
    // Going back to the list sends the one screen of this tab home in the same way.
    ASSERT_TRUE(t.driver->tapBackButton(more));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    ASSERT_EQ(t.navs[4]->viewControllers().size(), 1u);
    EXPECT_EQ(t.navs[4]->topViewController(), t.screens[4].get());
}

TEST(NavigationBar, ALongBackTitleIsCutShortInsideItsButton)
{
    Tabs t(Device::Profile::Phone);
    t.screens[0]->setTitle(QStringLiteral("Greyholt against Fenmoor, week 24"));
    t.navs[0]->pushViewController(ViewController::create<Screen>(QStringLiteral("TV channels")), false);
    // findChildren also returns hidden buttons and those that are not back buttons, hence the
    // filter.
    const auto buttons = t.navs[0]->navigationBar()->findChildren<BarButton *>();
    const auto back = std::find_if(buttons.begin(), buttons.end(), [](BarButton *b) { return b->isBackButton() && !b->isHidden(); });
    ASSERT_NE(back, buttons.end());
    const QString shown = (*back)->fittedTitle();
    // U+2026 is the ellipsis that marks a shortened title. The text, measured in the bold font of
    // size 12, must also leave at least 8 of the button's width free.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(Font::boldSystemFont(12).widthOfText(shown), (*back)->bounds().width() - 8);
    // A short title is drawn whole.
    t.navs[0]->popViewControllerAnimated(false);
    // The title is changed after the pop, while its screen is on top, and the next push takes the
    // back button's title from it.
    t.screens[0]->setTitle(QStringLiteral("Table"));
    t.navs[0]->pushViewController(ViewController::create<Screen>(QStringLiteral("Club")), false);
    for (BarButton *b : t.navs[0]->navigationBar()->findChildren<BarButton *>()) {
        if (b->isBackButton() && !b->isHidden()) {
            EXPECT_EQ(b->fittedTitle(), QStringLiteral("Table"));
        }
    }
}

TEST(NavigationBar, ATitleTooWideToCentreTakesTheRoomBetweenTheButtons)
{
    Tabs t(Device::Profile::Phone);
    t.screens[0]->setTitle(QStringLiteral("Greyholt against Fenmoor"));
    t.navs[0]->pushViewController(ViewController::create<Screen>(QStringLiteral("Seating plan")), false);
    NavigationBar *bar = t.navs[0]->navigationBar();
    Label *title = nullptr;
    // The title label is found by its text, which no other label in the bar is expected to carry.
    for (Label *label : bar->findChildren<Label *>()) {
        if (label->text() == QStringLiteral("Seating plan"))
            title = label;
    }
    ASSERT_NE(title, nullptr);
    // Centred between equal margins it would be cut short; beside the back
    // button it fits whole.
    EXPECT_GE(title->frame().width(), title->font().widthOfText(title->text()));
    EXPECT_LE(title->frame().right(), bar->bounds().width());
}

TEST(NavigationBar, ABackButtonStandsOutOnABlackBar)
{
    Tabs t(Device::Profile::Phone);
    // Replaces the blue tint that Tabs gave each bar.
    t.navs[0]->navigationBar()->setTintColor(Color::blackColor());
    t.navs[0]->pushViewController(ViewController::create<Screen>(QStringLiteral("Anthem")), false);
    BarButton *back = nullptr;
    for (BarButton *b : t.navs[0]->navigationBar()->findChildren<BarButton *>()) {
        if (b->isBackButton() && !b->isHidden())
            back = b;
    }
    ASSERT_NE(back, nullptr);
    const QImage button = back->grab().toImage();
    // Inside the button's shape, clear of its border and rounded corners.
    const QColor inside = button.pixelColor(button.width() - 6, button.height() / 2);
    // QColor gives lightness from 0 to 255 and black is 0, so a button as dark as the bar fails,
    // while a grey of 41, 41, 41 would just pass.
    EXPECT_GT(inside.lightness(), 40) << inside.name().toStdString();
}
