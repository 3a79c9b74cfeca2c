/*
 * Fills the calendar's list model with hand-built days and asks it what a table would ask: the
 * number of sections and rows, the fixture in a row and the title of a day. Most tests share one
 * week of two days and tell fixtures apart by their identifiers. The filter is set on the model
 * afterwards and changes the answers, not the number of days. Titles depend on locale and time
 * zone, which the fixture therefore fixes for each test.
 */
#include "league/calendarControllerDataSource.h"

#include "league/Match.h"
#include "league/PlayDay.h"
#include "league/Team.h"

#include <kit/foundation/Dates.h>
#include <kit/foundation/Strings.h>

#include <QLocale>
#include <QTimeZone>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Each call makes a new object, so a filter built from club("A") can match a fixture's team only
// by team_id, not by pointer.
std::shared_ptr<Team> club(const QString &id)
{
    auto team = std::make_shared<Team>();
    team->team_id = id;
    return team;
}

std::shared_ptr<Match> fixture(const QString &id, const QString &home, const QString &away, std::optional<qint64> kickOff = {})
{
    auto match = std::make_shared<Match>();
    match->match_id = id;
    match->team1 = club(home);
    match->team2 = club(away);
    match->date = kickOff;
    return match;
}

// The date is set on its own and not taken from the fixtures, so a day can be dated while its
// fixtures have no kick-off.
std::shared_ptr<PlayDay> day(std::optional<qint64> date, const QList<std::shared_ptr<Match>> &matches)
{
    auto playDay = std::make_shared<PlayDay>();
    playDay->date = date;
    for (const auto &match : matches)
        playDay->addMatch(match);
    return playDay;
}

// Friday 2026-05-01 23:30 UTC is Saturday 08:30 in Tokyo.
constexpr qint64 saturdayMorningInTokyo = 1777678200;
// Exactly 24 hours later, which is Sunday 08:30 in Tokyo, as there is no daylight saving there.
constexpr qint64 sundayInTokyo = saturdayMorningInTokyo + 86400;

class DayList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Titles are compared with literal English text. The week member is built before this
        // runs, so its titles have to be worked out when asked for, not in its constructor.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        kit::Dates::setTimeZoneForTesting(QTimeZone("Asia/Tokyo"));
    }
    void TearDown() override
    {
        // Both settings hold for the whole process and would change the dates in later tests.
        kit::Dates::setTimeZoneForTesting(QTimeZone());
        QLocale::setDefault(QLocale::system());
    }

    // Saturday: only other clubs; Sunday: A against B, then C against D.
    calendarControllerDataSource week { { day(saturdayMorningInTokyo, { fixture("1", "C", "D"), fixture("2", "E", "F") }),
        day(sundayInTokyo, { fixture("3", "A", "B"), fixture("4", "C", "D") }) } };
};

} // namespace

TEST_F(DayList, WithoutFilterEveryDayShowsAllItsFixturesUnderItsFullLocalDate)
{
    ASSERT_EQ(week.getNumberOfDays(), 2);
    EXPECT_FALSE(week.isFilterApplied());
    EXPECT_EQ(week.getNumberOfMatchesADay(0), 2);
    EXPECT_EQ(week.getNumberOfMatchesADay(1), 2);
    // The row comes first and the day second: (1, 0) is Saturday's second fixture.
    EXPECT_EQ(week.getMatchWithNumber(1, 0)->match_id, QStringLiteral("2"));
    // The device's time zone, not UTC, decides the day.
    EXPECT_EQ(week.getDayDateString(0), QStringLiteral("Saturday, 2 May 2026"));
    EXPECT_EQ(week.getDayDateString(1), QStringLiteral("Sunday, 3 May 2026"));
}

TEST_F(DayList, TheFilterKeepsEveryDayButShowsOnlyFixturesOfItsClubsOnce)
{
    week.applyFilter(true, { club("A"), club("B") });
    EXPECT_TRUE(week.isFilterApplied());
    ASSERT_EQ(week.getNumberOfDays(), 2);
    // Saturday stays as a section with no rows and no title.
    EXPECT_EQ(week.getNumberOfMatchesADay(0), 0);
    EXPECT_EQ(week.getDayDateString(0), QString());
    EXPECT_EQ(week.getMatchWithNumber(0, 0), nullptr);
    // A against B counts once although both clubs are in the filter.
    EXPECT_EQ(week.getNumberOfMatchesADay(1), 1);
    EXPECT_EQ(week.getMatchWithNumber(0, 1)->match_id, QStringLiteral("3"));
    // Without the filter this row holds fixture 4. Rows count only the fixtures that are left, so
    // it now lies past the end.
    EXPECT_EQ(week.getMatchWithNumber(1, 1), nullptr);
    EXPECT_EQ(week.getDayDateString(1), QStringLiteral("Sunday, 3 May 2026"));
}

TEST_F(DayList, TheFilterIsOnOnlyWhenAskedForWithAtLeastOneClub)
{
    const struct {
        const char *name;
        bool apply;
        QList<std::shared_ptr<Team>> teams;
        bool on;
        int saturdayRows;
    } cases[] = {
        { "asked, one club", true, { club("C") }, true, 1 },
        { "asked, no club", true, {}, false, 2 },
        { "not asked, one club", false, { club("C") }, false, 2 },
    };
    for (const auto &c : cases) {
        // The rows share one model, and each call replaces the filter before it: the second row
        // must bring back the Saturday fixture that the first one hid.
        week.applyFilter(c.apply, c.teams);
        EXPECT_EQ(week.isFilterApplied(), c.on) << c.name;
        EXPECT_EQ(week.getNumberOfMatchesADay(0), c.saturdayRows) << c.name;
    }
}

TEST_F(DayList, MissingDaysAndIndexesOutsideTheListGiveNothing)
{
    // Null days are dropped, so the one real day moves from index 1 to index 0.
    calendarControllerDataSource list({ nullptr, day(sundayInTokyo, { fixture("3", "A", "B") }), nullptr });
    ASSERT_EQ(list.getNumberOfDays(), 1);
    EXPECT_EQ(list.getPlayDay(0)->matchWithNumber(0)->match_id, QStringLiteral("3"));
    // Below the list, just past its end and well past it; index 1 would be valid if null days were
    // kept.
    for (int outside : { -1, 1, 5 }) {
        EXPECT_EQ(list.getPlayDay(outside), nullptr) << outside;
        EXPECT_EQ(list.getNumberOfMatchesADay(outside), 0) << outside;
        EXPECT_EQ(list.getMatchWithNumber(0, outside), nullptr) << outside;
        EXPECT_EQ(list.getDayDateString(outside), QString()) << outside;
    }
    EXPECT_EQ(calendarControllerDataSource({}).getNumberOfDays(), 0);
}

TEST_F(DayList, ADayOfFixturesWithoutKickOffTimeIsTitledAsToBeConfirmed)
{
    calendarControllerDataSource list({ day(std::nullopt, { fixture("9", "A", "B") }) });
    EXPECT_EQ(list.getNumberOfMatchesADay(0), 1);
    const QString title = list.getDayDateString(0);
    // This comparison would pass even if the lookup only gave the key back, hence the literal text
    // after it.
    EXPECT_EQ(title, kit::Strings::localized(QStringLiteral("NSLocalizedStringDateToBeConfirmed")));
    EXPECT_EQ(title, QStringLiteral("Date to be confirmed")) << "the text key has a text";
    // With the filter on and none of its fixtures left, it takes no space.
    list.applyFilter(true, { club("C") });
    EXPECT_EQ(list.getDayDateString(0), QString());
}
