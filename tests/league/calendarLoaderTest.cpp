/*
 * Feeds scripted getFixtures replies to calendarLoader and checks the days and matches its
 * delegate receives. A test sets the reply first, starts a load, waits for the callback and only
 * then reads delegate.days. The parameterised cases cover how fixtures are put into days, the
 * other tests how single fields are converted. The device time zone is pinned to Tokyo, because
 * the day of a fixture depends on the zone and not on its timestamp alone.
 */
#include "LeagueLoaderTest.h"

#include "league/calendarLoader.h"

#include "support/QtPrinters.h"

#include <kit/foundation/Dates.h>

namespace {

// The matches of each day, by identifier.
QList<QStringList> grouping(const QList<std::shared_ptr<PlayDay>> &days)
{
    // Both orders are kept, so a comparison with the result also checks the order of the days and
    // of the matches within a day.
    QList<QStringList> out;
    for (const auto &day : days) {
        QStringList ids;
        for (const auto &match : day->matchesArray)
            ids << match->match_id;
        out << ids;
    }
    return out;
}

class CalendarLoader : public LeagueLoaderTest {
protected:
    void SetUp() override { kit::Dates::setTimeZoneForTesting(QTimeZone("Asia/Tokyo")); }
    void TearDown() override { kit::Dates::setTimeZoneForTesting(QTimeZone()); }

    void loadFixtures(const QByteArray &fixtures)
    {
        // The text goes into the reply as it stands, so it must be a whole JSON array, brackets
        // included.
        replyTo(QStringLiteral("getFixtures"), "{\"query\":1,\"fixtures\":" + fixtures + "}");
        loader.loadCalendar(1);
        ASSERT_TRUE(waitForCallbacks());
        ASSERT_EQ(delegate.failures, QList<int>());
    }
    std::shared_ptr<Match> onlyMatch() const
    {
        // EXPECT rather than ASSERT, since a failing ASSERT returns without a value and so does
        // not compile in a function that returns one. With no day the result is null, which
        // callers check before they use it.
        EXPECT_EQ(delegate.days.size(), 1);
        return delegate.days.isEmpty() ? nullptr : delegate.days.first()->matchWithNumber(0);
    }

    calendarLoader loader { &delegate };
};

// 2026-05-02 (a Saturday) and 2026-05-03 in Tokyo, UTC+9.
constexpr qint64 saturdayNoon = 1777690800;
// Tokyo keeps no summer time, so 86400 seconds later is the same clock time on the next date.
constexpr qint64 sundayNoon = saturdayNoon + 86400;

// at("a", saturdayNoon) gives {"match_id":"a","match_time":1777690800}, a fixture with nothing but
// its identifier and kick-off.
QByteArray at(const char *id, qint64 seconds)
{
    return QStringLiteral(R"({"match_id":"%1","match_time":%2})").arg(QLatin1String(id)).arg(seconds).toUtf8();
}

struct GroupingCase {
    const char *name;
    QByteArray fixtures;
    QList<QStringList> days;
};

// GoogleTest finds this overload by argument lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const GroupingCase &grouping, std::ostream *out)
{
    *out << grouping.name;
}

class CalendarGrouping : public CalendarLoader, public ::testing::WithParamInterface<GroupingCase> { };

} // namespace

TEST_P(CalendarGrouping, GroupsTheFixturesIntoDaysOfTheDeviceCalendar)
{
    loadFixtures(GetParam().fixtures);
    EXPECT_EQ(grouping(delegate.days), GetParam().days);
}

// In SaturdaySundaySaturday, c is sent after b but kicks off an hour after a, so it must join a's
// day: grouping neighbours alone would give three days. The late and early fixtures are at 14:30
// and 15:30 UTC. The names become part of the test names, so each must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Replies, CalendarGrouping,
    ::testing::Values(GroupingCase { "NoFixturesKey", "[]", {} },
        GroupingCase { "SaturdaySundaySaturday",
            "[" + at("a", saturdayNoon) + "," + at("b", sundayNoon) + "," + at("c", saturdayNoon + 3600) + "]", { { "a", "c" }, { "b" } } },
        // 23:30 and 00:30 in Tokyo: one date in UTC, two days on the device.
        GroupingCase { "LateAndEarlyOnConsecutiveLocalDates",
            "[" + at("late", saturdayNoon + 11 * 3600 + 1800) + "," + at("early", saturdayNoon + 12 * 3600 + 1800) + "]", { { "late" }, { "early" } } },
        // One bad element no longer empties the week: it alone is skipped.
        GroupingCase { "MalformedElementsAreSkipped",
            "[" + at("a", saturdayNoon) + R"(,"text",7,{"match_id":"g","goals_h":[1]},{"match_id":"t","team_h":"club"},)"
                + R"({"match_id":"s","sostav_v":[]},{"match_id":"m","match_time":{"s":1}},)" + at("d", sundayNoon) + "," + at("e", saturdayNoon)
                + "]",
            { { "a", "e" }, { "d" } } },
        // Together, and after the dated days whichever comes first.
        GroupingCase { "WithoutKickOffTogetherAfterTheDays",
            R"([{"match_id":"x"},)" + at("a", saturdayNoon) + R"(,{"match_id":"y"},)" + at("b", sundayNoon) + "]", { { "a" }, { "b" }, { "x", "y" } } }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CalendarLoader, AReplyWithoutFixturesIsAnEmptySuccess)
{
    // The query value is sent as text here and as a number in loadFixtures; both count as success.
    replyTo(QStringLiteral("getFixtures"), R"({"query":"1"})");
    loader.loadCalendarForTeam(QStringLiteral("1"));
    ASSERT_TRUE(waitForCallbacks());
    EXPECT_EQ(delegate.successes, 1);
    EXPECT_TRUE(delegate.days.isEmpty());
}

TEST_F(CalendarLoader, KickOffTimesAfter2038KeepTheirDate)
{
    // 2039-09-18 in UTC: beyond a 32-bit count of seconds, as a number and as a text.
    loadFixtures(R"([{"match_id":"n","match_time":2200000000},{"match_id":"t","match_time":"2200000000"}])");
    // The two forms hold the same time, so both fixtures fall into one day.
    ASSERT_EQ(delegate.days.size(), 1);
    for (const auto &match : delegate.days.first()->matchesArray) {
        SCOPED_TRACE(match->match_id.toStdString());
        ASSERT_TRUE(match->date.has_value());
        EXPECT_EQ(*match->date, 2200000000);
        // 2200000000 lies above 2147483647, the largest signed 32-bit value, so a narrowed count
        // would give another year.
        EXPECT_EQ(kit::Dates::dateTime(*match->date).date().year(), 2039);
    }
    // The day carries the kick-off's own seconds, not midnight of its date.
    EXPECT_EQ(delegate.days.first()->date, std::optional<qint64>(2200000000));
}

TEST_F(CalendarLoader, AFixtureWithoutKickOffTimeHasNone)
{
    loadFixtures(R"([{"match_id":"n","match_status":"0"}])");
    const auto match = onlyMatch();
    ASSERT_NE(match, nullptr);
    EXPECT_FALSE(match->date.has_value());
    // A fixture with no time still gets a day, and that day has no date either.
    EXPECT_FALSE(delegate.days.first()->date.has_value());
}

TEST_F(CalendarLoader, ConvertsScoresClubsAndLineUps)
{
    // Scores arrive as text or as numbers. The keys date and team1 at the end of the reply are
    // decoys named like fields of Match: the date must come from match_time, and the home club
    // must stay null although team1 in the reply describes one.
    loadFixtures(R"([{"match_id":"9","match_week":"12","match_time":1777690800,"goals_h":"2","goals_v":1,"match_status":"2",
        "team_h":{"team_id":"100","team_name":"Nobody"},"team_v":{"team_id":"4","abbreviation":"DUR"},
        "sostav_h":{"start":[{"number":"9"}],"sub":[]},"stadium_name":"Quayside Ground","town":"Arnsholm","minutes":"90'",
        "date":"not a field","team1":{"team_id":"5"}}])");
    const auto match = onlyMatch();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->match_week, 12);
    EXPECT_EQ(match->team1score, 2);
    EXPECT_EQ(match->team2score, 1);
    EXPECT_EQ(match->date, std::optional<qint64>(1777690800));
    // The null club gives no home club, and the fixture is still delivered.
    EXPECT_EQ(match->team1, nullptr);
    ASSERT_NE(match->team2, nullptr);
    EXPECT_EQ(match->team2->abbreviation, QStringLiteral("DUR"));
    EXPECT_EQ(match->team1squad.value(QStringLiteral("start")).toList().first().toMap().value(QStringLiteral("number")).toString(),
        QStringLiteral("9"));
    EXPECT_TRUE(match->team2squad.isEmpty());
    EXPECT_EQ(match->stadium_name, QStringLiteral("Quayside Ground"));
    EXPECT_EQ(match->town, QStringLiteral("Arnsholm"));
    EXPECT_EQ(match->minutes, QStringLiteral("90'"));
    EXPECT_EQ(match->match_status, QStringLiteral("2"));
}

TEST_F(CalendarLoader, TheSampleWeekArrivesWithClubsScoresAndKickOffs)
{
    loader.loadCalendar(23);
    ASSERT_TRUE(waitForCallbacks());
    ASSERT_FALSE(delegate.days.isEmpty());
    int matches = 0;
    for (const auto &day : delegate.days) {
        for (const auto &match : day->matchesArray) {
            ++matches;
            SCOPED_TRACE(match->match_id.toStdString());
            EXPECT_EQ(match->match_week, 23);
            ASSERT_NE(match->team1, nullptr);
            ASSERT_NE(match->team2, nullptr);
            EXPECT_FALSE(match->team1->abbreviation.isEmpty());
            EXPECT_FALSE(match->team1->team_alias.isEmpty());
            ASSERT_TRUE(match->date.has_value());
            // Both sides are turned into local dates, since the day's date is a time in seconds as
            // well.
            EXPECT_EQ(kit::Dates::dateTime(*match->date).date(), kit::Dates::dateTime(*day->date).date());
            EXPECT_TRUE(match->team1squad.contains(QStringLiteral("start")));
        }
    }
    EXPECT_EQ(matches, 6);

    // One match by its identifier is the first day's first match.
    const QString id = delegate.days.first()->matchWithNumber(0)->match_id;
    // The identifier was copied out beforehand, because the second answer replaces delegate.days.
    loader.loadMatch(id);
    // The count covers both loads: one callback from loadCalendar and one from loadMatch.
    ASSERT_TRUE(waitForCallbacks(2));
    ASSERT_EQ(delegate.days.size(), 1);
    EXPECT_EQ(delegate.days.first()->matchWithNumber(0)->match_id, id);
}
