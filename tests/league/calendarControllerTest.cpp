/*
 * Drives the calendar screen in a window against the sample server and checks what the user sees,
 * namely sections, rows, headers and alerts, as well as the requests the server received. A
 * typical test sets the server's reply and the stored values first, then shows the screen, waits
 * until loading ends and only then reads the table, since until then there is just a loading row.
 * Arrow taps, refreshes and row taps go through the same screen and start further requests. The
 * last tests turn the tablet, drop the screen, walk the whole season and send extreme numbers.
 */
#include "calendarControllerTestSupport.h"

#include "app/KaldoAppDelegate.h"
#include "app/KaldoConfiguration.h"
#include "league/Match.h"
#include "league/Team.h"
#include "league/calendarChangeWeekView.h"
#include "league/calendarController.h"
#include "league/calendarControllerCell.h"
#include "league/calendarFavoriteTeamsStorageHelper.h"
#include "league/calendarMatchEntryView.h"
#include "match/matchController.h"
#include "ui/loadingCell.h"

#include <kit/foundation/Dates.h>
#include <kit/foundation/NotificationCenter.h>
#include <kit/foundation/Strings.h>
#include <kit/foundation/UserDefaults.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Application.h>
#include <kit/ui/Button.h>
#include <kit/ui/Device.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/TabBarItem.h>
#include <kit/ui/TableView.h>
#include <kit/ui/Window.h>

#include <QPointer>
#include <QTimeZone>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace calendarTesting;

namespace {

// The home club's abbreviation in the row, which names the fixture here.
QString homeOf(kit::TableViewCell *cell)
{
    // A null cell or one of another kind, such as the loading row, gives an empty text, so a
    // comparison fails instead of the test crashing.
    auto *row = dynamic_cast<calendarControllerCell *>(cell);
    return row ? row->view()->team1abbr()->text() : QString();
}

class CalendarScreen : public CalendarFixture {
protected:
    // Has to be called before the load that is meant to get this answer.
    void reply(const QByteArray &body, int delayMs = 0) { answerFixtures(server, body, delayMs); }
    // Kept as a separate step so that a test can first store a week, favourites or a reply.
    void show()
    {
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }
    // The count covers all requests recorded so far, not just new ones: after two loads, the next
    // one is awaited with 3.
    bool waitForRequests(int count) { return UIDriver::runUntil([&] { return taskBodies(server).size() >= count; }, 5000); }
    // A failed load ends the loading too, so true says nothing about success. Nor can it tell a
    // finished load from one that never began, which is why some tests check isLoading() right
    // after the tap.
    bool waitUntilLoaded() { return UIDriver::runUntil([&] { return !calendar->isLoading(); }, 5000); }
    // Looks the table up through the calendar member on each call, so it follows when a test puts
    // another screen there.
    kit::TableView *table() { return calendar->tableView(); }
};

} // namespace

TEST_F(CalendarScreen, OpensOnTheStoredWeekOrWeekOneWithTheLoadingRow)
{
    const struct {
        const char *name;
        QVariant stored;
        int requested;
    } cases[] = { { "none", QVariant(), 1 }, { "45", 45, 1 }, { "0", 0, 1 }, { "-3", -3, 1 }, { "12", 12, 12 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The requests are compared as a whole list below, so those of the row before must be
        // gone.
        server->http().clearRequests();
        KaldoAppDelegate::sharedUserDefaults().setObject(NSDefaultsWeekNumberKey, c.stored);
        // The reply is held back for 300 ms, which leaves time to look at the loading row.
        reply(fixturesReply({ fixture("1", "1", "2", saturdayNoon) }), 300);
        // Each row needs a new screen, as the stored week is what a screen opens on.
        auto screen = kit::ViewController::create<calendarController>();
        auto stack = std::make_shared<kit::NavigationController>(screen);
        window.setRootViewController(stack);
        window.makeKeyAndVisible();
        ASSERT_TRUE(waitForRequests(1));
        EXPECT_EQ(taskBodies(server), QStringList { QStringLiteral("&task=getFixtures&week=%1").arg(c.requested) });
        EXPECT_EQ(screen->weekNumber(), c.requested);
        EXPECT_EQ(screen->CalendarChangeWeekView()->weekNumberLabel()->text(),
            kit::Strings::localizedFormat(QStringLiteral("NSLocalizedStringWeekNumberOfCount"), { QString::number(c.requested), QStringLiteral("44") }));
        // The corrected week is not written back.
        EXPECT_EQ(KaldoAppDelegate::sharedUserDefaults().object(NSDefaultsWeekNumberKey), c.stored);
        kit::TableView *list = screen->tableView();
        // While loading, the table has one section with one row and no header, in place of any
        // days.
        ASSERT_EQ(driver.numberOfSections(list), 1);
        ASSERT_EQ(driver.numberOfRows(list, 0), 1);
        EXPECT_NE(dynamic_cast<loadingCell *>(driver.cell(list, kit::IndexPath::forRow(0, 0))), nullptr);
        EXPECT_EQ(driver.rowHeight(list, kit::IndexPath::forRow(0, 0)), 44);
        EXPECT_EQ(driver.headerHeight(list, 0), 0);
        // A tap on the loading row opens nothing.
        EXPECT_TRUE(driver.tapRow(list, kit::IndexPath::forRow(0, 0)));
        EXPECT_EQ(stack->viewControllers().size(), 1u);
        // Lets this load end before the next row replaces the screen and clears the requests.
        ASSERT_TRUE(UIDriver::runUntil([&] { return !screen->isLoading(); }, 5000));
    }
}

TEST_F(CalendarScreen, ShowsTheWeekDayByDayUnderTheSwitcherWithBarButtons)
{
    // The third fixture comes after Sunday's in the reply but kicks off an hour after the first,
    // so grouping by day has to move it to section 0, row 1.
    reply(fixturesReply({ fixture("1", "1", "2", saturdayNoon), fixture("2", "3", "4", sundayNoon), fixture("3", "5", "6", saturdayNoon + 3600) }));
    show();
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_EQ(calendar->title(), kit::Strings::localized(QStringLiteral("UIViewControllerTitleCalendar")));
    const kit::Image tabPicture = kit::Image::named(QStringLiteral("images.bundle/sc-icon-calendar.png"));
    ASSERT_FALSE(tabPicture.isNull());
    EXPECT_EQ(calendar->tabBarItem()->image().toQImage(), tabPicture.toQImage());
    EXPECT_EQ(calendar->navigationItem()->leftBarButtonItem()->systemItem(), kit::BarButtonItem::SystemItem::Bookmarks);
    EXPECT_EQ(calendar->navigationItem()->rightBarButtonItem()->systemItem(), kit::BarButtonItem::SystemItem::Refresh);
    // The switcher is the table's own header view, so it scrolls away with the list.
    EXPECT_EQ(table()->tableHeaderView(), calendar->CalendarChangeWeekView());
    EXPECT_EQ(calendar->CalendarChangeWeekView()->frame(), QRectF(0, 0, 320, 42));

    // Saturday's two fixtures in reply order, then Sunday's.
    ASSERT_EQ(driver.numberOfSections(table()), 2);
    ASSERT_EQ(driver.numberOfRows(table(), 0), 2);
    ASSERT_EQ(driver.numberOfRows(table(), 1), 1);
    // A club's abbreviation is C and its id: fixture 1 has home club 1 and shows C1, fixture 3 has
    // home club 5 and shows C5.
    EXPECT_EQ(homeOf(driver.cell(table(), kit::IndexPath::forRow(0, 0))), QStringLiteral("C1"));
    EXPECT_EQ(homeOf(driver.cell(table(), kit::IndexPath::forRow(1, 0))), QStringLiteral("C5"));
    EXPECT_EQ(homeOf(driver.cell(table(), kit::IndexPath::forRow(0, 1))), QStringLiteral("C3"));
    EXPECT_EQ(driver.rowHeight(table(), kit::IndexPath::forRow(0, 0)), 67);
    EXPECT_EQ(driver.cell(table(), kit::IndexPath::forRow(0, 0))->reuseIdentifier(), QStringLiteral("Cell"));

    // The day header: 22 points, the stretched band behind a white bold title.
    const QString saturday = kit::Dates::text(saturdayNoon, kit::Dates::Style::Full, kit::Dates::Style::None);
    EXPECT_EQ(driver.headerTitle(table(), 0), saturday);
    EXPECT_EQ(driver.headerHeight(table(), 0), 22);
    kit::View *header = table()->headerViewForSection(0);
    ASSERT_NE(header, nullptr);
    // The order of the two matters: the title has to lie above the band to be visible.
    ASSERT_EQ(header->subviews().size(), 2);
    auto *band = qobject_cast<kit::ImageView *>(header->subviews().at(0));
    auto *title = qobject_cast<kit::Label *>(header->subviews().at(1));
    ASSERT_NE(band, nullptr);
    ASSERT_NE(title, nullptr);
    const kit::Image picture = kit::Image::named(QStringLiteral("images.bundle/uitableviewsectionheaderbackgrond.png"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(band->image().toQImage(), picture.toQImage());
    EXPECT_EQ(band->frame(), QRectF(0, 0, 320, 22));
    EXPECT_EQ(title->text(), saturday);
    EXPECT_EQ(title->textColor(), kit::Color::whiteColor());
    EXPECT_TRUE(title->font().isBold());
    EXPECT_EQ(title->font().pointSize(), 16);
    EXPECT_EQ(title->textAlignment(), kit::TextAlignment::Center);
}

TEST_F(CalendarScreen, AnArrowTapEmptiesTheListStoresTheWeekAndLoadsItAgainEvenAtTheEnds)
{
    // Starts on the last week, where the right arrow cannot move on.
    KaldoAppDelegate::sharedUserDefaults().setInteger(NSDefaultsWeekNumberKey, 44);
    reply(fixturesReply({ fixture("1", "1", "2", saturdayNoon) }));
    show();
    ASSERT_TRUE(waitUntilLoaded());
    ASSERT_EQ(driver.numberOfSections(table()), 1);

    // The week stays at 44 and is loaded again; this time the load fails.
    TaskFault broken;
    broken.status = 500;
    server->setTaskFault(QStringLiteral("getFixtures"), broken);
    ASSERT_TRUE(driver.tap(calendar->CalendarChangeWeekView()->rightBtn()));
    // Checked before waiting for the reply: the week is stored and the old days are already
    // dropped, so fixtures of one week never stand under the number of another.
    EXPECT_EQ(KaldoAppDelegate::sharedUserDefaults().integer(NSDefaultsWeekNumberKey), 44);
    EXPECT_TRUE(calendar->isLoading());
    EXPECT_EQ(calendar->dataSource(), nullptr);
    ASSERT_TRUE(waitUntilLoaded());
    // The same week twice: one request from opening the screen, one from the tap that could not
    // change the number.
    EXPECT_EQ(taskBodies(server), (QStringList { QStringLiteral("&task=getFixtures&week=44"), QStringLiteral("&task=getFixtures&week=44") }));
    // The failed week change leaves an empty list behind the alert.
    ASSERT_NE(kit::AlertView::visibleAlert(), nullptr);
    EXPECT_EQ(kit::AlertView::visibleAlert()->title(), kit::Strings::localized(QStringLiteral("UIAlertViewTitleConnectionFailedError")));
    EXPECT_EQ(driver.numberOfSections(table()), 0);
    // Cleared away so that the next tap meets the switcher and not the alert.
    kit::AlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);

    ASSERT_TRUE(driver.tap(calendar->CalendarChangeWeekView()->leftBtn()));
    // The failing reply is still set, but only the request counts here, so there is no wait for
    // the load to end.
    ASSERT_TRUE(waitForRequests(3));
    EXPECT_EQ(taskBodies(server).last(), QStringLiteral("&task=getFixtures&week=43"));
    EXPECT_EQ(KaldoAppDelegate::sharedUserDefaults().integer(NSDefaultsWeekNumberKey), 43);
}

TEST_F(CalendarScreen, AFailedRefreshKeepsTheListAndAlertsOnlyForTransportFailures)
{
    reply(fixturesReply({ fixture("1", "1", "2", saturdayNoon), fixture("2", "3", "4", sundayNoon) }));
    show();
    ASSERT_TRUE(waitUntilLoaded());
    // All rows run on one screen, so each refresh starts from the list that the failure before it
    // had to leave whole.
    for (const FailedReply &c : failedReplies) {
        SCOPED_TRACE(c.name);
        server->setTaskFault(QStringLiteral("getFixtures"), faultOf(c));
        ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
        EXPECT_TRUE(calendar->isLoading());
        ASSERT_TRUE(waitUntilLoaded());
        // Also removes the alert, if there is one, before the next row taps the button again.
        EXPECT_EQ(dismissAlert(), c.alert);
        // Unlike a week change, a refresh holds on to the old days while it loads, so a failure
        // leaves both of them in place.
        EXPECT_EQ(driver.numberOfSections(table()), 2);
        EXPECT_EQ(homeOf(driver.cell(table(), kit::IndexPath::forRow(0, 1))), QStringLiteral("C3"));
    }
}

TEST_F(CalendarScreen, WithFavouritesOnlyTheirFixturesShowAndOtherDaysTakeNoSpace)
{
    // Stored before the screen is shown, so the first load is already filtered.
    setStoredFavorite(QStringLiteral("1"), true);
    setStoredFavorite(QStringLiteral("2"), true);
    // Saturday: other clubs only; Sunday: 1 against 2, then two others.
    reply(fixturesReply({ fixture("10", "3", "4", saturdayNoon), fixture("11", "5", "6", saturdayNoon), fixture("12", "1", "2", sundayNoon),
        fixture("13", "7", "8", sundayNoon) }));
    show();
    ASSERT_TRUE(waitUntilLoaded());
    // Saturday keeps its section although nothing in it is shown, so Sunday's index stays 1.
    ASSERT_EQ(driver.numberOfSections(table()), 2);
    EXPECT_EQ(driver.numberOfRows(table(), 0), 0);
    EXPECT_EQ(driver.headerTitle(table(), 0), QString());
    EXPECT_EQ(driver.headerHeight(table(), 0), 0);
    EXPECT_EQ(table()->headerViewForSection(0), nullptr);
    // Clubs 1 and 2 are both favourites, but their fixture must take only one row.
    ASSERT_EQ(driver.numberOfRows(table(), 1), 1);
    EXPECT_EQ(homeOf(driver.cell(table(), kit::IndexPath::forRow(0, 1))), QStringLiteral("C1"));
    EXPECT_EQ(driver.headerHeight(table(), 1), 22);
    // The visible day starts right under the switcher.
    EXPECT_EQ(table()->rectForHeaderInSection(1).top(), 42);
}

TEST_F(CalendarScreen, FixturesWithoutKickOffTimeFollowTheDaysUnderATitleOfTheirOwn)
{
    // Makes a fixture whose reply has no kick-off field at all, which is different from sending
    // zero. The 0 passed in only gives the text to cut out.
    const auto undated = [](const char *id, const char *home, const char *away) {
        QByteArray f = fixture(id, home, away, 0);
        // Has to match the helper's output to the letter, comma included. If the helper wrote the
        // field differently, nothing would be cut and the fixture would keep a kick-off of 0.
        f.replace("\"match_time\":0,", "");
        return f;
    };
    // The undated fixtures come first and third in the reply, yet they have to end up together in
    // the last section, in the order they were sent.
    reply(fixturesReply({ undated("20", "7", "8"), fixture("1", "1", "2", saturdayNoon), undated("21", "9", "10"), fixture("2", "3", "4", sundayNoon) }));
    show();
    ASSERT_TRUE(waitUntilLoaded());
    ASSERT_EQ(driver.numberOfSections(table()), 3);
    EXPECT_EQ(driver.headerTitle(table(), 0), kit::Dates::text(saturdayNoon, kit::Dates::Style::Full, kit::Dates::Style::None));
    EXPECT_EQ(driver.headerTitle(table(), 1), kit::Dates::text(sundayNoon, kit::Dates::Style::Full, kit::Dates::Style::None));
    const QString toBeConfirmed = kit::Strings::localized(QStringLiteral("NSLocalizedStringDateToBeConfirmed"));
    EXPECT_EQ(driver.headerTitle(table(), 2), toBeConfirmed);
    EXPECT_EQ(driver.headerHeight(table(), 2), 22);
    // The undated fixtures share one section: 20 with home club 7, then 21 with home club 9.
    ASSERT_EQ(driver.numberOfRows(table(), 2), 2);
    EXPECT_EQ(homeOf(driver.cell(table(), kit::IndexPath::forRow(0, 2))), QStringLiteral("C7"));
    EXPECT_EQ(homeOf(driver.cell(table(), kit::IndexPath::forRow(1, 2))), QStringLiteral("C9"));
    kit::View *header = table()->headerViewForSection(2);
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->subviews().size(), 2);
    auto *title = qobject_cast<kit::Label *>(header->subviews().at(1));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), toBeConfirmed);
    // Its header sits between Sunday's fixture and its own rows.
    EXPECT_EQ(table()->rectForHeaderInSection(2).top(), table()->rectForRowAtIndexPath(kit::IndexPath::forRow(0, 1)).bottom());
}

TEST_F(CalendarScreen, ATapOnAFixtureOpensItsMatchCard)
{
    reply(fixturesReply({ fixture("1", "1", "2", saturdayNoon), fixture("77", "3", "4", saturdayNoon) }));
    show();
    ASSERT_TRUE(waitUntilLoaded());
    // Taps the second row, so a card that took the first fixture regardless would ask for id 1 and
    // fail below.
    ASSERT_TRUE(driver.tapRow(table(), kit::IndexPath::forRow(1, 0)));
    auto *card = topAs<matchController>(navigation.get());
    ASSERT_NE(card, nullptr);
    // The card is on the stack right after the tap but needs the transition to be on screen.
    ASSERT_TRUE(waitUntilShown(navigation.get(), card));
    // The card reloads the fixture of the row it was opened for.
    EXPECT_TRUE(UIDriver::runUntil([&] { return taskBodies(server).contains(QStringLiteral("&task=getFixtures&id=77")); }, 5000));
    // The tapped row must not still be marked when the user comes back to the list.
    EXPECT_FALSE(table()->hasSelectedRow());
}

TEST_F(CalendarScreen, TurningTheTabletReloadsTheListToTheNewWidth)
{
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Tablet);
    reply(fixturesReply({ fixture("1", "1", "2", saturdayNoon) }));
    // A window of the tablet's size, made once the device is a tablet.
    kit::Window tablet;
    // Hides the fixture's driver, so the taps and the turn below go to the tablet window.
    UIDriver driver { &tablet };
    // Takes the place of the fixture's own screen, so that table() and waitUntilLoaded() work on
    // the one in the tablet window.
    calendar = kit::ViewController::create<calendarController>();
    navigation = std::make_shared<kit::NavigationController>(calendar);
    tablet.setRootViewController(navigation);
    tablet.makeKeyAndVisible();
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_EQ(calendar->CalendarChangeWeekView()->frame(), QRectF(0, 0, 768, 57));
    EXPECT_EQ(driver.rowHeight(table(), kit::IndexPath::forRow(0, 0)), 124);
    // The day's header as first built; a reload asks for it afresh.
    const QPointer<kit::View> firstHeader = table()->headerViewForSection(0);
    ASSERT_FALSE(firstHeader.isNull());

    ASSERT_TRUE(driver.turnDevice(kit::InterfaceOrientation::LandscapeLeft));
    // The new width need not be there as soon as the device has turned, so the frames are read
    // only once it is.
    ASSERT_TRUE(UIDriver::runUntil([&] { return calendar->CalendarChangeWeekView()->frame().width() == 1024; }));
    // The 100 points are the margin of 74 and the arrow's width of 26, which puts it at 924.
    EXPECT_EQ(calendar->CalendarChangeWeekView()->rightBtn()->frame().x(), 1024 - 100);
    EXPECT_EQ(driver.cell(table(), kit::IndexPath::forRow(0, 0))->frame().width(), 1024);
    // Has to come before the comparison: if the first header was destroyed, its QPointer is null
    // and would equal a missing header.
    ASSERT_NE(table()->headerViewForSection(0), nullptr);
    // The QPointer clears itself when its view is destroyed, so a new header that happens to get
    // the old address still counts as different.
    EXPECT_NE(table()->headerViewForSection(0), firstHeader.data());
    EXPECT_EQ(table()->headerViewForSection(0)->frame().width(), 1024);
}

TEST_F(CalendarScreen, APushAfterTheCalendarIsGoneReachesNoScreen)
{
    reply(fixturesReply({ fixture("1", "1", "2", saturdayNoon) }));
    show();
    ASSERT_TRUE(waitUntilLoaded());
    // The calendar leaves with its stack; another stack takes the window.
    const std::weak_ptr<calendarController> gone = calendar;
    auto other = std::make_shared<kit::NavigationController>(kit::ViewController::create<kit::ViewController>());
    window.setRootViewController(other);
    // The window has let go of the first stack, but these two members would still keep the
    // calendar alive.
    navigation.reset();
    calendar.reset();
    // Waits because the last reference may be released only on a later turn of the loop. Posting
    // earlier could still reach a living calendar and prove nothing.
    ASSERT_TRUE(UIDriver::runUntil([&] { return gone.expired(); }));

    kit::NotificationCenter::defaultCenter().postOnMainThreadAndWait(KaldoAppDelegate::pushWithFixtureNotificationName(), QStringLiteral("1234"));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    // A calendar that still listened could have opened a match card; a single controller shows
    // that none landed on this stack.
    EXPECT_EQ(other->viewControllers().size(), 1u);
}

TEST_F(CalendarScreen, TheArrowsWalkTheSampleSeasonsFortyFourWeeks)
{
    // No reply is set, so the fixtures come from the sample server's own season.
    show();
    ASSERT_TRUE(waitUntilLoaded());
    // Adds up the sections, because a week's fixtures may be spread over a varying number of days.
    const auto rowsOfWeek = [&] {
        int rows = 0;
        for (int day = 0; day < driver.numberOfSections(table()); ++day)
            rows += driver.numberOfRows(table(), day);
        return rows;
    };
    // The week the season stands in has finished or live matches beside ones to come.
    bool sawStarted = false;
    bool sawToCome = false;
    // Each pass checks the week on screen and then taps on to the next. The tap in the last pass
    // cannot leave week 44 and loads it once more, which is why the checks after the loop still
    // expect 44.
    for (int week = 1; week <= TOTAL_SEASON_WEEK_COUNT; ++week) {
        SCOPED_TRACE(week);
        EXPECT_EQ(calendar->weekNumber(), week);
        EXPECT_EQ(rowsOfWeek(), 6);
        for (int day = 0; day < driver.numberOfSections(table()); ++day) {
            for (int row = 0; row < driver.numberOfRows(table(), day); ++row) {
                auto *cell = dynamic_cast<calendarControllerCell *>(driver.cell(table(), kit::IndexPath::forRow(row, day)));
                ASSERT_NE(cell, nullptr);
                // A dash with one space on each side is the score of a match to come; with goals
                // the text has numbers and wider gaps, as in "1  —  2".
                const bool toCome = cell->view()->score()->text() == QStringLiteral(" \u2014 ");
                (toCome ? sawToCome : sawStarted) = true;
            }
        }
        // Back to the top, where the switcher is.
        table()->setContentOffset(QPointF(0, 0));
        ASSERT_TRUE(driver.tap(calendar->CalendarChangeWeekView()->rightBtn()));
        ASSERT_TRUE(waitUntilLoaded());
    }
    // Set over the whole season, not per week, as a single week may hold only finished matches or
    // only ones to come.
    EXPECT_TRUE(sawStarted);
    EXPECT_TRUE(sawToCome);
    EXPECT_EQ(calendar->weekNumber(), TOTAL_SEASON_WEEK_COUNT);
    EXPECT_EQ(taskBodies(server).last(), QStringLiteral("&task=getFixtures&week=44"));
}

TEST_F(CalendarScreen, NumbersPastAnySaneRangeShowWithoutHarm)
{
    // One finished fixture whose fields are the case's, beside a plain one.
    const auto absurd = [](const QByteArray &fields) -> QByteArray {
        // The fixed part ends in a comma and the case's fields close the object, so a case must
        // neither start nor end with a comma.
        return R"({"match_id":"9","match_week":1,"match_status":"2","team_h":{"team_id":"7","abbreviation":"C7"},)"
               R"("team_v":{"team_id":"8","abbreviation":"C8"},)" + fields + "}";
    };
    // 2^40 is 1099511627776, the number written out in the first case's fields.
    const qint64 farFuture = qint64(1) << 40;
    const struct {
        const char *name;
        QByteArray fields;
        // Goals may come as a number or as text, like "999999999". 1e308 does not fit an int and
        // is held at 2147483647, its negative at -2147483648.
        QString score;
        std::optional<qint64> kickOff; // the day header and the time shown
        // The time of the kick-off, except where the reply has minutes: then those are shown, even
        // as "-1".
        QString time;
    } cases[] = {
        { "kick-off at 2^40 seconds", R"("match_time":1099511627776,"goals_h":1,"goals_v":2)", QStringLiteral("1  \u2014  2"), farFuture,
            kit::Dates::shortTimeText(farFuture) },
        { "a billion goals", R"("match_time":1777723200,"goals_h":1000000000,"goals_v":"999999999")",
            QStringLiteral("1000000000  \u2014  999999999"), saturdayNoon, kit::Dates::shortTimeText(saturdayNoon) },
        { "minus one minutes", R"("match_time":1777723200,"goals_h":0,"goals_v":0,"minutes":-1)", QStringLiteral("0  \u2014  0"), saturdayNoon,
            QStringLiteral("-1") },
        { "goals of 1e308", R"("match_time":1777723200,"goals_h":1e308,"goals_v":-1e308)",
            QStringLiteral("2147483647  \u2014  -2147483648"), saturdayNoon, kit::Dates::shortTimeText(saturdayNoon) },
    };
    show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Days stand in the order they first appear in the reply, so the plain Sunday fixture is
        // section 0 and the extreme one section 1, even where its kick-off is on the Saturday
        // before.
        reply(fixturesReply({ fixture("1", "1", "2", sundayNoon), absurd(c.fields) }));
        calendar->rightBarButtonItemDidPress();
        ASSERT_TRUE(waitUntilLoaded());
        ASSERT_EQ(driver.numberOfSections(table()), 2);
        // The plain fixture must come through unchanged beside the extreme one.
        EXPECT_EQ(homeOf(driver.cell(table(), kit::IndexPath::forRow(0, 0))), QStringLiteral("C1"));
        auto *row = dynamic_cast<calendarControllerCell *>(driver.cell(table(), kit::IndexPath::forRow(0, 1)));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->view()->team1abbr()->text(), QStringLiteral("C7"));
        EXPECT_EQ(row->view()->score()->text(), c.score);
        EXPECT_EQ(row->view()->date()->text(), c.time);
        // kickOff is read without a check, so a new case has to set it.
        EXPECT_EQ(driver.headerTitle(table(), 1), kit::Dates::text(*c.kickOff, kit::Dates::Style::Full, kit::Dates::Style::None));
        // Draws the window into a picture, so the extreme values also go through painting and not
        // only into the labels.
        EXPECT_FALSE(window.grab().isNull());
    }
}
