/*
 * Tests teamCalendarController, the season of one club, with scripted replies and with the sample
 * league. A test sets the getFixtures reply, opens the screen, waits until isLoading is false and
 * then reads sections, rows and headers from the table. Further tests refresh with failing
 * replies, turn a tablet, and reach the screen by taps from the league table. Time zone,
 * orientation and device profile are shared by the whole process, so the test class resets them in
 * TearDown.
 */
#include "calendarControllerTestSupport.h"

#include "app/KaldoConfiguration.h"
#include "app/mainController.h"
#include "league/Match.h"
#include "league/Team.h"
#include "league/calendarControllerCell.h"
#include "league/calendarMatchEntryView.h"
#include "league/teamCalendarController.h"
#include "league/teamsRankController.h"
#include "match/matchController.h"
#include "ui/loadingCell.h"

#include <kit/foundation/Dates.h>
#include <kit/foundation/Strings.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Application.h>
#include <kit/ui/Device.h>
#include <kit/ui/Label.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/TabBarController.h>
#include <kit/ui/TableView.h>
#include <kit/ui/Window.h>

#include <QPointer>
#include <QTimeZone>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace calendarTesting;

namespace {

// The header's second subview is taken to be its label. A missing header, or one built
// differently, gives an empty string, which then fails the caller's comparison instead of
// crashing.
QString headerText(kit::TableView *table, int section)
{
    kit::View *header = table->headerViewForSection(section);
    if (!header || header->subviews().size() < 2)
        return {};
    auto *label = qobject_cast<kit::Label *>(header->subviews().at(1));
    return label ? label->text() : QString();
}

class ClubFixtures : public ::testing::Test {
protected:
    void SetUp() override { kit::Dates::setTimeZoneForTesting(QTimeZone::utc()); }
    void TearDown() override
    {
        // An alert left by a test that stopped early would otherwise still be up when the next one
        // starts.
        dismissAlert();
        kit::Dates::setTimeZoneForTesting(QTimeZone());
        kit::Application::sharedApplication()->setInterfaceOrientation(kit::InterfaceOrientation::Portrait);
        kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
    }

    // Call this before open(), because the screen asks for its fixtures as soon as it is opened. A
    // delay holds the answer back so that the loading state can be looked at.
    void reply(const QByteArray &body, int delayMs = 0) { answerFixtures(server, body, delayMs); }
    // The league table's stack with the club's fixtures pushed onto it.
    void open()
    {
        // The request is built from team_id alone: 7 here becomes tid=7 in the body.
        Team team;
        team.team_id = QStringLiteral("7");
        team.team_name = QStringLiteral("Greyholt");
        screen = kit::ViewController::create<teamCalendarController>(team);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        navigation->pushViewController(screen, true);
        ASSERT_TRUE(waitUntilShown(navigation.get(), screen.get()));
    }
    // Returns true at once when no load is under way, so after a refresh it relies on isLoading
    // being set before the tap returns.
    bool waitUntilLoaded() { return UIDriver::runUntil([&] { return !screen->isLoading(); }, 5000); }
    kit::TableView *table() { return screen->tableView(); }

    KaldoServerFixture server;
    kit::Window window;
    UIDriver driver { &window };
    std::shared_ptr<kit::NavigationController> navigation
        = std::make_shared<kit::NavigationController>(kit::ViewController::create<kit::ViewController>());
    // Null until a test opens the screen; table() and waitUntilLoaded() must not be called before
    // that.
    std::shared_ptr<teamCalendarController> screen;
};

} // namespace

TEST_F(ClubFixtures, LoadsTheClubsSeasonDayByDayEachHeadedWithItsWeek)
{
    // Two fixtures of the club on Saturday (weeks 12 and 13 as sent), one on Sunday.
    reply(fixturesReply({ fixture("1", "7", "2", saturdayNoon, 12), fixture("2", "3", "7", saturdayNoon + 7200, 13),
                          fixture("3", "7", "4", sundayNoon, 14) }), 300);
    open();
    ASSERT_TRUE(UIDriver::runUntil([&] { return !taskBodies(server).isEmpty(); }, 5000));
    EXPECT_EQ(taskBodies(server), QStringList { QStringLiteral("&task=getFixtures&tid=7") });
    EXPECT_EQ(screen->title(), kit::Strings::localized(QStringLiteral("UIViewControllerTitleCalendar")));
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem()->systemItem(), kit::BarButtonItem::SystemItem::Refresh);
    // The reply is held back for 300 ms, so the checks from here to the wait see the table while
    // it has only its loading row.
    ASSERT_TRUE(screen->isLoading());
    ASSERT_EQ(driver.numberOfRows(table(), 0), 1);
    EXPECT_NE(dynamic_cast<loadingCell *>(driver.cell(table(), kit::IndexPath::forRow(0, 0))), nullptr);
    // The tap itself succeeds, but a loading row must open nothing.
    EXPECT_TRUE(driver.tapRow(table(), kit::IndexPath::forRow(0, 0)));
    EXPECT_EQ(navigation->topViewController(), screen.get());

    ASSERT_TRUE(waitUntilLoaded());
    ASSERT_EQ(driver.numberOfSections(table()), 2);
    EXPECT_EQ(driver.numberOfRows(table(), 0), 2);
    EXPECT_EQ(driver.numberOfRows(table(), 1), 1);
    EXPECT_EQ(driver.rowHeight(table(), kit::IndexPath::forRow(0, 0)), 67);
    EXPECT_EQ(driver.headerHeight(table(), 0), 22);
    const QString week = kit::Strings::localized(QStringLiteral("NSLocalizedStringWeek"));
    // Fails if the lookup merely hands the key back; the header checks below would then pass with
    // untranslated text.
    EXPECT_NE(week, QStringLiteral("NSLocalizedStringWeek"));
    // The first day holds matches of weeks 12 and 13, and its header takes the week of the first
    // one.
    EXPECT_EQ(headerText(table(), 0),
        week + QStringLiteral(" 12 - ") + kit::Dates::text(saturdayNoon, kit::Dates::Style::Full, kit::Dates::Style::None));
    EXPECT_EQ(headerText(table(), 1),
        week + QStringLiteral(" 14 - ") + kit::Dates::text(sundayNoon, kit::Dates::Style::Full, kit::Dates::Style::None));
    // forRow takes the row first, then the section: this is Saturday's second fixture, club 3 at
    // home to club 7.
    auto *row = dynamic_cast<calendarControllerCell *>(driver.cell(table(), kit::IndexPath::forRow(1, 0)));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->view()->team1abbr()->text(), QStringLiteral("C3"));
    EXPECT_EQ(row->view()->team2abbr()->text(), QStringLiteral("C7"));

    ASSERT_TRUE(driver.tapRow(table(), kit::IndexPath::forRow(1, 0)));
    auto *card = topAs<matchController>(navigation.get());
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(waitUntilShown(navigation.get(), card));
    // The card reloads the fixture of the row it was opened for.
    EXPECT_TRUE(UIDriver::runUntil([&] { return taskBodies(server).contains(QStringLiteral("&task=getFixtures&id=2")); }, 5000));
}

TEST_F(ClubFixtures, TurningTheTabletBuildsTheDayHeadersAfreshForTheNewWidth)
{
    // The window of the test class was made for a phone, hence a second window and driver below,
    // and a new stack with the screen at its root.
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Tablet);
    reply(fixturesReply({ fixture("1", "7", "2", saturdayNoon, 12) }));
    // A window of the tablet's size, made once the device is a tablet.
    kit::Window tablet;
    UIDriver tabletDriver { &tablet };
    Team team;
    team.team_id = QStringLiteral("7");
    screen = kit::ViewController::create<teamCalendarController>(team);
    navigation = std::make_shared<kit::NavigationController>(screen);
    tablet.setRootViewController(navigation);
    tablet.makeKeyAndVisible();
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_EQ(tabletDriver.rowHeight(table(), kit::IndexPath::forRow(0, 0)), 124);
    // A QPointer turns null when its view is destroyed. A plain pointer could compare equal to a
    // new header placed at the old address.
    const QPointer<kit::View> firstHeader = table()->headerViewForSection(0);
    ASSERT_FALSE(firstHeader.isNull());
    EXPECT_EQ(firstHeader->frame().width(), 768);

    ASSERT_TRUE(tabletDriver.turnDevice(kit::InterfaceOrientation::LandscapeLeft));
    // The new header need not be there the moment the turn ends, so the test waits for one that is
    // 1024 wide.
    ASSERT_TRUE(UIDriver::runUntil([&] { return table()->headerViewForSection(0) && table()->headerViewForSection(0)->frame().width() == 1024; }));
    EXPECT_NE(table()->headerViewForSection(0), firstHeader.data());
    EXPECT_TRUE(headerText(table(), 0).startsWith(kit::Strings::localized(QStringLiteral("NSLocalizedStringWeek")) + QStringLiteral(" 12 - ")))
        << headerText(table(), 0).toStdString();
}

TEST_F(ClubFixtures, AClubWithoutFixturesShowsAnEmptyTable)
{
    reply(fixturesReply({}));
    open();
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_EQ(driver.numberOfSections(table()), 0);
    // No loading view or other header may remain above the empty table.
    EXPECT_EQ(table()->tableHeaderView(), nullptr);
}

TEST_F(ClubFixtures, AFailedRefreshKeepsTheListAndAlertsOnlyForTransportFailures)
{
    reply(fixturesReply({ fixture("1", "7", "2", saturdayNoon, 12) }));
    open();
    ASSERT_TRUE(waitUntilLoaded());
    // Each pass starts from the list the one before left, so the list must survive several
    // failures in a row.
    for (const FailedReply &c : failedReplies) {
        SCOPED_TRACE(c.name);
        server->setTaskFault(QStringLiteral("getFixtures"), faultOf(c));
        ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
        ASSERT_TRUE(waitUntilLoaded());
        // dismissAlert tells whether an alert was up and takes it away, which frees the refresh
        // button for the next pass.
        EXPECT_EQ(dismissAlert(), c.alert);
        EXPECT_EQ(driver.numberOfSections(table()), 1);
        EXPECT_EQ(driver.numberOfRows(table(), 0), 1);
    }
    // One request on opening and one for each entry of failedReplies, so another entry there
    // changes this number.
    EXPECT_EQ(taskBodies(server).size(), 3);
}

// Reached by taps from the running app: the league table's first club opens
// its season of the sample league, 44 fixtures, each day headed by its week.
TEST(ClubFixturesRoad, ATapOnAClubOfTheLeagueTableListsItsWholeSeason)
{
    // Declared first, so the server outlives the window and the controllers that talk to it.
    KaldoServerFixture server;
    kit::Window window;
    UIDriver driver { &window };
    auto shell = kit::ViewController::create<mainController>();
    window.setRootViewController(shell->tabBarController());
    window.makeKeyAndVisible();
    auto *table = dynamic_cast<kit::NavigationController *>(shell->tabBarController()->viewControllers().at(0).get());
    ASSERT_NE(table, nullptr);
    auto *ranks = dynamic_cast<teamsRankController *>(table->viewControllers().front().get());
    ASSERT_NE(ranks, nullptr);
    // The end of loading is not enough: the tap below needs a first row to land on.
    ASSERT_TRUE(UIDriver::runUntil([&] { return !ranks->isLoading() && ranks->tableView()->numberOfRowsInSection(0) > 0; }, 5000));

    ASSERT_TRUE(driver.tapRow(ranks->tableView(), kit::IndexPath::forRow(0, 0)));
    auto *club = topAs<teamCalendarController>(table);
    ASSERT_NE(club, nullptr);
    ASSERT_TRUE(waitUntilShown(table, club));
    ASSERT_TRUE(UIDriver::runUntil([&] { return !club->isLoading(); }, 5000));
    // Earlier bodies belong to the screens opened before this one, so only the last is compared.
    EXPECT_EQ(taskBodies(server).last(), QStringLiteral("&task=getFixtures&tid=") + club->team().team_id);
    int fixtures = 0;
    const QString week = kit::Strings::localized(QStringLiteral("NSLocalizedStringWeek"));
    for (int day = 0; day < driver.numberOfSections(club->tableView()); ++day) {
        fixtures += driver.numberOfRows(club->tableView(), day);
        EXPECT_TRUE(headerText(club->tableView(), day).startsWith(week + QLatin1Char(' '))) << day;
    }
    EXPECT_EQ(fixtures, TOTAL_SEASON_WEEK_COUNT);
}
