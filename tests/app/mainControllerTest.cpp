/*
 * Exercises the app's tab shell: six navigation stacks under one tab bar controller, built by
 * mainController and shown in a window. The fixture sets the device profile, creates the shell and
 * puts its tab bar controller into the key window. The tests then tap tabs through UIDriver or
 * push a RecordingScreen, and check which screens are loaded, what the scripted server is asked,
 * the bar's tint, the appearance calls and rotation. Device and application are process-wide, so
 * TearDown puts their state back.
 */
#include "app/mainController.h"

#include "support/LogCapture.h"
#include "support/ServerFixture.h"
#include "support/UIDriver.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/Application.h>
#include <kit/ui/Device.h>
#include <kit/ui/NavigationBar.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TabBarController.h>
#include <kit/ui/TabBarItem.h>
#include <kit/ui/TableView.h>
#include <kit/ui/Window.h>

#include <QTest>
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using kit::InterfaceOrientation;
using Profile = kit::Device::Profile;

namespace {

// A screen that writes down the appearance calls it gets.
class RecordingScreen : public kit::ViewController {
public:
    // Entries read like "willAppear:0", with 1 for an animated call and 0 for one without
    // animation, in the order the calls came.
    QStringList calls;
    void viewWillAppear(bool animated) override
    {
        calls << QStringLiteral("willAppear:%1").arg(animated);
        kit::ViewController::viewWillAppear(animated);
    }
    void viewDidAppear(bool animated) override
    {
        calls << QStringLiteral("didAppear:%1").arg(animated);
        kit::ViewController::viewDidAppear(animated);
    }
};

class TabShell : public ::testing::Test {
protected:
    // The profile comes first, so that whatever is built after it sees the right device.
    void start(Profile profile)
    {
        kit::Device::currentDevice().setProfile(profile);
        shell = kit::ViewController::create<mainController>();
        window = std::make_unique<kit::Window>();
        window->setRootViewController(shell->tabBarController());
        window->makeKeyAndVisible();
    }
    // The window goes first, while the controllers it shows still exist. The rotation test also
    // calls this by hand, so it has to stand a second call in one test; resetting an empty pointer
    // does nothing.
    void TearDown() override
    {
        window.reset();
        shell.reset();
        kit::Application::sharedApplication()->setInterfaceOrientation(InterfaceOrientation::Portrait);
        kit::Device::currentDevice().setProfile(Profile::Phone);
    }
    // Gives null when the tab's controller is not a navigation controller. The caller does not own
    // the result and must not use it once the shell is gone.
    kit::NavigationController *stack(int index) const
    {
        return qobject_cast<kit::NavigationController *>(shell->tabBarController()->viewControllers().at(size_t(index)).get());
    }

    std::shared_ptr<mainController> shell;
    std::unique_ptr<kit::Window> window;
};

} // namespace

TEST_F(TabShell, SixTabsInOrderEachOnAStackWithTheBarColour)
{
    start(Profile::Phone);
    const auto tabs = shell->tabBarController()->viewControllers();
    ASSERT_EQ(tabs.size(), 6u);
    // The position in this list is the tab's index, so it has to follow the order of the tabs.
    const QStringList titleKeys { "UIViewControllerTitleRanks", "UIViewControllerTitleCalendar", "UIViewControllerTitleTeams",
        "UIViewControllerTitleDownloads", "UIViewControllerTitleUserLogin", "UIViewControllerTitleInformation" };
    for (int i = 0; i < 6; ++i) {
        kit::NavigationController *navigation = stack(i);
        ASSERT_NE(navigation, nullptr);
        EXPECT_EQ(navigation->navigationBar()->tintColor(), kit::Color::rgb(0, 81, 186));
        ASSERT_EQ(navigation->viewControllers().size(), 1u);
        kit::ViewController *root = navigation->topViewController();
        // Both sides go through the same localisation, so the check does not depend on the
        // language.
        EXPECT_EQ(root->title(), kit::Strings::localized(titleKeys.at(i)));
        EXPECT_FALSE(root->tabBarItem()->image().isNull()) << titleKeys.at(i).toStdString();
    }
}

TEST_F(TabShell, ATabBuildsItsRootScreenAndSendsItsFirstRequestOnlyWhenFirstShown)
{
    ServerFixture server;
    // This one path answers the data requests of the whole test, which are told apart by their
    // task field. The body holds an empty list for teams and one for fixtures, so it suits both
    // tasks.
    server->setReply("/app/football/tavrin.php/", ScriptedReply::withBody(200, R"({"query":1,"team":[],"fixtures":[]})"));
    // Capturing starts before the shell is built, or the first tab's request would be missing from
    // the count.
    LogCapture log;
    // Each request is logged as it is built, inside the call that builds it.
    const auto requestsBuilt = [&] { return log.linesContaining(QStringLiteral("getRequestWithHeader")).size(); };
    start(Profile::Phone);
    // Noted while each stack holds just its root screen, so that the later checks need not look it
    // up again.
    std::vector<kit::ViewController *> roots;
    for (int i = 0; i < 6; ++i)
        roots.push_back(stack(i)->topViewController());

    // At start only the league table is built, and only it asks for data.
    EXPECT_TRUE(roots[0]->isViewLoaded());
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(roots[size_t(i)]->isViewLoaded()) << "tab " << i + 1;
    // Counted in the log and not at the server, so a request that was built but has not arrived
    // yet is seen too.
    EXPECT_EQ(requestsBuilt(), 1);
    // The number is the running count of requests: 1 is the league table, 2 the fixtures and 3 the
    // teams.
    const auto ranks = server->waitForRequest(1);
    ASSERT_TRUE(ranks);
    EXPECT_EQ(ranks->formValue(QStringLiteral("task")), QStringLiteral("getTeam"));
    EXPECT_EQ(ranks->formValue(QStringLiteral("rank")), QStringLiteral("1"));

    UIDriver driver(window.get());
    kit::TabBarController *tabs = shell->tabBarController().get();
    ASSERT_TRUE(driver.tapTab(tabs, 1));
    EXPECT_TRUE(roots[1]->isViewLoaded());
    const auto fixtures = server->waitForRequest(2);
    ASSERT_TRUE(fixtures);
    EXPECT_EQ(fixtures->formValue(QStringLiteral("task")), QStringLiteral("getFixtures"));
    EXPECT_FALSE(roots[2]->isViewLoaded());

    ASSERT_TRUE(driver.tapTab(tabs, 2));
    EXPECT_TRUE(roots[2]->isViewLoaded());
    const auto clubs = server->waitForRequest(3);
    ASSERT_TRUE(clubs);
    EXPECT_EQ(clubs->formValue(QStringLiteral("task")), QStringLiteral("getTeam"));
    // This is the same task as the league table's; the missing rank field is what sets the two
    // apart.
    EXPECT_FALSE(clubs->hasFormField(QStringLiteral("rank")));

    // Downloads, the user screen and About are built when shown and ask the
    // data server for nothing.
    ASSERT_TRUE(driver.tapTab(tabs, 3));
    EXPECT_TRUE(roots[3]->isViewLoaded());
    ASSERT_TRUE(driver.tapTab(tabs, 4));
    // On a phone the fifth slot opens the further list and not the user screen, which is why
    // roots[4] is still not loaded below. Only a tap on the list's first row loads it.
    auto *list = qobject_cast<kit::TableView *>(driver.findView("kit::TableView"));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(roots[4]->isViewLoaded());
    ASSERT_TRUE(driver.tapRow(list, kit::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    EXPECT_TRUE(roots[4]->isViewLoaded());
    EXPECT_FALSE(roots[5]->isViewLoaded());
    // The index counts all six tabs, so About is 5 here although it is row 1 of the further list.
    shell->tabBarController()->showMoreEntry(5, false);
    EXPECT_TRUE(roots[5]->isViewLoaded());
    // Still the three from the table, the fixtures and the teams; the last three screens added
    // none.
    EXPECT_EQ(requestsBuilt(), 3);
}

TEST_F(TabShell, APhoneShowsFourTabsAndTheFurtherListWithTheBarColour)
{
    start(Profile::Phone);
    EXPECT_TRUE(shell->tabBarController()->showsMoreTab());
    // Four tabs of the app plus the one that opens the further list.
    EXPECT_EQ(shell->tabBarController()->numberOfVisibleTabs(), 5);
    EXPECT_EQ(shell->tabBarController()->moreNavigationController()->navigationBar()->tintColor(), mainController::barColor());
}

TEST_F(TabShell, TheFurtherListHoldsTheUserScreenAndAbout)
{
    start(Profile::Phone);
    UIDriver driver(window.get());
    ASSERT_TRUE(driver.tapTab(shell->tabBarController().get(), 4));
    kit::NavigationController *more = shell->tabBarController()->moreNavigationController();
    auto *list = qobject_cast<kit::TableView *>(driver.findView("kit::TableView"));
    ASSERT_NE(list, nullptr);
    // Six tabs less the four that have a place of their own in the bar.
    ASSERT_EQ(driver.numberOfRows(list, 0), 2);
    EXPECT_EQ(driver.cellText(list, kit::IndexPath::forRow(0, 0)), kit::Strings::localized(QStringLiteral("UIViewControllerTitleUserLogin")));
    EXPECT_EQ(driver.cellText(list, kit::IndexPath::forRow(1, 0)), kit::Strings::localized(QStringLiteral("UIViewControllerTitleInformation")));
    EXPECT_EQ(more->navigationBar()->tintColor(), mainController::barColor());
    // No editing: the further list offers no Edit button.
    EXPECT_FALSE(driver.tapRightBarButton(more));
}

TEST_F(TabShell, ATabletShowsAllSixTabs)
{
    start(Profile::Tablet);
    EXPECT_FALSE(shell->tabBarController()->showsMoreTab());
    EXPECT_EQ(shell->tabBarController()->numberOfVisibleTabs(), 6);
}

TEST_F(TabShell, APushedScreenGetsEachAppearanceCallOnceAfterTheTintIsBack)
{
    start(Profile::Phone);
    kit::NavigationController *navigation = stack(1);
    // The stack is brought on screen first, so that the push happens in view.
    shell->tabBarController()->setSelectedIndex(1);
    // A screen before may have left another tint behind.
    navigation->navigationBar()->setTintColor(kit::Color::blackColor());
    auto screen = kit::ViewController::create<RecordingScreen>();
    navigation->pushViewController(screen, false);
    // Without animation both calls have come by the time the push returns, so no wait is needed.
    EXPECT_EQ(screen->calls, (QStringList { "willAppear:0", "didAppear:0" }));
    // The push has replaced the black tint set above.
    EXPECT_EQ(navigation->navigationBar()->tintColor(), mainController::barColor());

    auto animated = kit::ViewController::create<RecordingScreen>();
    navigation->pushViewController(animated, true);
    // An animated push ends later, in the event loop. The wait accepts two or more entries and the
    // whole list is compared afterwards, so a doubled call that came by then shows up as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return animated->calls.size() >= 2; }, 2000));
    EXPECT_EQ(animated->calls, (QStringList { "willAppear:1", "didAppear:1" }));
}

TEST_F(TabShell, SelectingATabTellsItsStackItAppearedEveryTime)
{
    start(Profile::Phone);
    auto screen = kit::ViewController::create<RecordingScreen>();
    stack(2)->pushViewController(screen, false);
    // The screen was pushed while another tab was selected. Whatever it noted then is dropped, so
    // that only the calls caused by the taps are compared.
    screen->calls.clear();
    UIDriver driver(window.get());
    ASSERT_TRUE(driver.tapTab(shell->tabBarController().get(), 2));
    // Switching to the tab: one viewWillAppear: and one viewDidAppear:.
    EXPECT_EQ(screen->calls, (QStringList { "willAppear:0", "didAppear:0" }));
    // The list is not cleared between the taps, so the comparison below holds the two calls of the
    // first tap and the one added by the second.
    ASSERT_TRUE(driver.tapTab(shell->tabBarController().get(), 2));
    // Re-selecting it: the stack passes the shell's viewDidAppear: on again.
    EXPECT_EQ(screen->calls, (QStringList { "willAppear:0", "didAppear:0", "didAppear:0" }));
}

TEST_F(TabShell, APhoneRefusesLandscapeATabletTurns)
{
    start(Profile::Phone);
    // First the shell is asked for its opinion, then the window is told to turn; the window's
    // false means that it refused.
    EXPECT_FALSE(shell->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
    EXPECT_TRUE(shell->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));
    EXPECT_FALSE(window->rotateTo(InterfaceOrientation::LandscapeLeft));
    // Taken down by hand so that start can run again with another profile. GoogleTest calls
    // TearDown once more at the end, which also undoes the tablet's turn.
    TearDown();

    start(Profile::Tablet);
    EXPECT_TRUE(shell->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeRight));
    EXPECT_TRUE(window->rotateTo(InterfaceOrientation::LandscapeRight));
}
