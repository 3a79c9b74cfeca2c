// The generated season: a whole schedule, line-ups that match the squads,
// and matches that start, run and end with the clock.
#include "SampleSeason.h"

#include "kit/media/URLOpener.h"

#include <QJsonArray>
#include <QSet>
#include <QUrl>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// The counts close on themselves: 12 clubs give 132 ordered home and away pairs, and two meetings
// of each make 264, the same as 44 weeks of 6 matches. Four meetings per pair are therefore two at
// each ground.
TEST(Season, EveryPairOfClubsMeetsFourTimesOverFortyFourWeeks)
{
    SampleBackend sample;
    const Season &season = sample.backend.season();
    // Checked first and fatally, because the later checks rest on this total: with 264 fixtures
    // and 132 pairs met twice, no fixture is left over for a club playing itself.
    ASSERT_EQ(season.fixtures().size(), 44 * 6);
    QHash<QPair<int, int>, int> meetings;
    for (int week = 1; week <= 44; ++week) {
        QSet<int> playing;
        for (const Fixture *fixture : season.week(week)) {
            playing << fixture->home << fixture->away;
            // The key is ordered, home club first, so 3 against 7 and 7 against 3 are counted
            // apart.
            ++meetings[qMakePair(fixture->home, fixture->away)];
        }
        // Six fixtures name twelve sides, so a set of twelve means that no club appears twice in
        // the week. A club drawn twice would leave at most eleven.
        EXPECT_EQ(playing.size(), 12) << "week " << week;
    }
    for (int a = 0; a < 12; ++a) {
        for (int b = 0; b < 12; ++b) {
            if (a != b) {
                // A pair that never met has no entry and reads as 0, so it fails here just like a
                // pair that met too often.
                EXPECT_EQ(meetings.value(qMakePair(a, b)), 2) << a << " at home to " << b;
            }
        }
    }
}

// Line-ups are named an hour before kick-off, only with current players of
// the squad, and differ from match to match.
TEST(Season, LineUpsAreNamedShortlyBeforeKickOffFromTheSquad)
{
    SampleBackend sample;
    // The moment that decides which line-ups should be named. It has to agree with the backend's
    // clock, which is not moved until the loop over the clubs is done.
    const qint64 now = SampleSeason::now();
    for (const QByteArray club : {"1", "2", "7", "10", "12"}) {
        const QJsonArray squad = sample.ask("&task=getPlayer&tid=" + club).value(QStringLiteral("player")).toArray();
        QSet<QString> current;
        for (const QJsonValue &player : squad) {
            // A negative transfer marks a player who has left. Zero and positive values count as
            // current, and a missing field reads as 0, so it counts as current too.
            if (player.toObject().value(QStringLiteral("transfer")).toString().toInt() >= 0)
                current.insert(player.toObject().value(QStringLiteral("number")).toString());
        }
        // Holds each named eleven as a list, so the same players in another order count as a
        // different line-up.
        QSet<QStringList> startingElevens;
        const QJsonArray fixtures = sample.ask("&task=getFixtures&tid=" + club).value(QStringLiteral("fixtures")).toArray();
        for (const QJsonValue &value : fixtures) {
            const QJsonObject fixture = value.toObject();
            // The club can be on either side of a fixture, and its side decides whether the
            // line-up is read from sostav_h or sostav_v.
            const bool home = fixture.value(QStringLiteral("team_h")).toObject().value(QStringLiteral("team_id")).toString() == QLatin1String(club);
            const QJsonObject lineUp = fixture.value(home ? QStringLiteral("sostav_h") : QStringLiteral("sostav_v")).toObject();
            // The boundary is included: a match that starts exactly 3600 seconds from now already
            // has its line-up, one that starts in 3601 seconds does not.
            const bool named = qint64(fixture.value(QStringLiteral("match_time")).toDouble()) - 3600 <= now;
            const QString match = fixture.value(QStringLiteral("match_id")).toString();
            // Before the hour both lists must be empty rather than partly filled. A missing array
            // also reads as size 0.
            EXPECT_EQ(lineUp.value(QStringLiteral("start")).toArray().size(), named ? 11 : 0) << match.toStdString();
            EXPECT_EQ(lineUp.value(QStringLiteral("sub")).toArray().size(), named ? 7 : 0) << match.toStdString();
            QStringList numbers;
            // Starters are read before substitutes, so the first eleven entries of numbers are the
            // starting eleven taken below.
            for (const QString &part : {QStringLiteral("start"), QStringLiteral("sub")}) {
                for (const QJsonValue &entry : lineUp.value(part).toArray()) {
                    const QString number = entry.toObject().value(QStringLiteral("number")).toString();
                    EXPECT_TRUE(current.contains(number)) << club.toStdString() << " " << match.toStdString() << " #" << number.toStdString();
                    // One list serves both parts, so this also catches a player named as a starter
                    // and again as a substitute.
                    EXPECT_FALSE(numbers.contains(number)) << match.toStdString();
                    numbers.append(number);
                }
            }
            // Line-ups not yet named are left out, since their empty list would add one more
            // distinct entry to the set.
            if (named)
                startingElevens.insert(numbers.mid(0, 11));
        }
        // At least six different elevens are needed, so a generator that repeats one line-up for a
        // club fails.
        EXPECT_GT(startingElevens.size(), 5) << club.toStdString();
    }

    // The match two hours ahead names its line-ups once the hour before it begins.
    const auto starters = [&] {
        // Asks the server again at each call, so the answer follows the clock as it is moved
        // below.
        return sample.ask("&task=getFixtures&id=" + QByteArray(SampleSeason::futureMatch))
            .value(QStringLiteral("fixtures")).toArray().first()[QStringLiteral("sostav_h")][QStringLiteral("start")].toArray().size();
    };
    // Kick-off is 120 minutes away here, well outside the last hour.
    EXPECT_EQ(starters(), 0);
    // After 59 minutes there are 61 left, so the line-up must still be empty.
    sample.backend.clock().advance(59 * 60);
    EXPECT_EQ(starters(), 0);
    // One more minute leaves exactly 60, the included boundary, and all eleven starters appear at
    // once.
    sample.backend.clock().advance(60);
    EXPECT_EQ(starters(), 11);
}

// Gives the match_status of a week's fixtures in the order of the reply, where "0" is still to
// come, "1" is live and "2" is finished. Callers compare whole lists, so order and number matter
// as well as the values.
QStringList statuses(SampleBackend &sample, int week)
{
    QStringList result;
    for (const QJsonValue &value : sample.ask("&task=getFixtures&week=" + QByteArray::number(week)).value(QStringLiteral("fixtures")).toArray())
        result.append(value.toObject().value(QStringLiteral("match_status")).toString());
    return result;
}

TEST(Season, CurrentWeekHasFinishedLiveAndComingMatches)
{
    SampleBackend sample;
    EXPECT_EQ(statuses(sample, 24), (QStringList{"2", "2", "1", "1", "0", "0"}));
    // The week the app opens on: three played in their week, two put off to now, one to come.
    EXPECT_EQ(statuses(sample, 1), (QStringList{"2", "2", "2", "1", "1", "0"}));
    // Builds a list of six equal entries: week 2 lies wholly in the past, and week 44 below wholly
    // in the future.
    EXPECT_EQ(statuses(sample, 2), QStringList(6, QStringLiteral("2")));
    EXPECT_EQ(statuses(sample, 44), QStringList(6, QStringLiteral("0")));
}

// With no clock given the season is placed around the moment the server starts.
TEST(Season, EveryStartWithoutAClockHasFinishedLiveAndComingMatches)
{
    // No time is passed, so the result depends on when the test runs and must hold at any hour or
    // date.
    KaldoBackend backend(QStringLiteral(KALDO_SERVER_DATA_DIR), QStringLiteral("http://127.0.0.1:8723"));
    // Stops here if the data directory could not be used, as the replies below would tell nothing.
    ASSERT_TRUE(backend.isValid());
    for (const QByteArray week : {"1", "24"}) {
        const QJsonArray fixtures = backend.protocol().handleBody(SampleSeason::body("&task=getFixtures&week=" + week)).body
                                        .value(QStringLiteral("fixtures")).toArray();
        QSet<QString> seen;
        for (const QJsonValue &fixture : fixtures)
            seen.insert(fixture.toObject().value(QStringLiteral("match_status")).toString());
        // Compares sets, so the three states must all occur but their order and how many matches
        // share each are left open.
        EXPECT_EQ(seen, (QSet<QString>{"0", "1", "2"})) << "week " << week.toStdString();
    }
}

TEST(Season, NoClubPlaysTwoMatchesAtOnce)
{
    SampleBackend sample;
    const Season &season = sample.backend.season();
    for (const Club &club : season.clubs()) {
        QList<qint64> kickoffs;
        // Fixtures are gathered by club rather than by week, so a clash between matches of
        // different weeks is seen too.
        for (const Fixture *fixture : season.clubFixtures(club.index))
            kickoffs.append(fixture->kickoff);
        // A match put off from its week can kick off after those of later weeks, so the times need
        // sorting before neighbours are compared.
        std::sort(kickoffs.begin(), kickoffs.end());
        // Starting at 1 gives each time a predecessor, and a club with no fixture or a single one
        // passes without a comparison. A gap equal to the match length is allowed: one match may
        // begin as another ends.
        for (qsizetype i = 1; i < kickoffs.size(); ++i)
            EXPECT_GE(kickoffs.at(i) - kickoffs.at(i - 1), MatchEngine::lengthMinutes * 60) << club.alias.toStdString();
    }
}

TEST(Season, LiveMatchMovesOnWithTheClock)
{
    SampleBackend sample;
    // Both helpers fetch afresh, so each call shows the match at the clock's current time.
    const auto fixture = [&] {
        return sample.ask("&task=getFixtures&id=" + QByteArray(SampleSeason::futureMatch)).value(QStringLiteral("fixtures")).toArray().first().toObject();
    };
    const auto events = [&] {
        return sample.ask("&task=getLiveScore&fid=" + QByteArray(SampleSeason::futureMatch)).value(QStringLiteral("match")).toArray();
    };
    EXPECT_EQ(fixture().value(QStringLiteral("match_status")).toString(), QStringLiteral("0"));
    EXPECT_TRUE(events().isEmpty());

    // The match kicks off two hours after the clock's start.
    sample.backend.clock().advance(2 * 3600 + 20 * 60);
    // The clock is now 20 minutes past kick-off. Minutes are shown as the one being played, so 20
    // full minutes read as 21'.
    EXPECT_EQ(fixture().value(QStringLiteral("match_status")).toString(), QStringLiteral("1"));
    EXPECT_EQ(fixture().value(QStringLiteral("minutes")).toString(), QStringLiteral("21'"));
    // Kept as a baseline, to show later that events are added as the match goes on.
    const qsizetype firstHalf = events().size();

    // That makes 70 minutes since kick-off. Taking off a break of 15 leaves 55 played, shown as
    // 56'.
    sample.backend.clock().advance(50 * 60);
    EXPECT_EQ(fixture().value(QStringLiteral("minutes")).toString(), QStringLiteral("56'"));
    EXPECT_GT(events().size(), firstHalf);

    // At 130 minutes since kick-off the match must be over, with no minute shown any more.
    sample.backend.clock().advance(60 * 60);
    // One reply is kept, so that the status, the minute and the score checked below belong to the
    // same moment.
    const QJsonObject finished = fixture();
    EXPECT_EQ(finished.value(QStringLiteral("match_status")).toString(), QStringLiteral("2"));
    EXPECT_EQ(finished.value(QStringLiteral("minutes")).toString(), QString());
    const QJsonArray all = events();
    EXPECT_EQ(all.last().toObject().value(QStringLiteral("event_alias")).toString(), QStringLiteral("full_time"));

    // Rebuilds the score from the events, to compare it with the score the fixture reports.
    int home = 0;
    int away = 0;
    for (const QJsonValue &event : all) {
        const QString alias = event.toObject().value(QStringLiteral("event_alias")).toString();
        // An own goal is added to the side named in its event like any other goal, so that side
        // has to be the one the goal counts for.
        if (alias == QLatin1String("goal") || alias == QLatin1String("goal_p") || alias == QLatin1String("goal_og"))
            ++(event.toObject().value(QStringLiteral("side")).toString() == QLatin1String("1") ? home : away);
    }
    // The goals are read as JSON numbers, unlike the many fields sent as strings. A string here
    // would read as 0.
    EXPECT_EQ(finished.value(QStringLiteral("goals_h")).toInt(), home);
    EXPECT_EQ(finished.value(QStringLiteral("goals_v")).toInt(), away);
}

TEST(Season, TableCountsFinishedMatchesOnly)
{
    SampleBackend sample;
    const QJsonArray table = sample.ask("&task=getTeam&rank=1").value(QStringLiteral("team")).toArray();
    ASSERT_EQ(table.size(), 12);
    int played = 0;
    // Higher than any possible total, as 44 wins give 132 points, so the first row passes the
    // order check.
    int previousPoints = 1000;
    for (int i = 0; i < table.size(); ++i) {
        const QJsonObject row = table.at(i).toObject();
        // Ranks run from 1 without gaps or shared places, even for clubs level on points.
        EXPECT_EQ(row.value(QStringLiteral("rank")).toString(), QString::number(i + 1));
        const int points = row.value(QStringLiteral("fix_pts")).toString().toInt();
        // Three points for a win and one for a draw: 10 wins and 4 draws must give 34.
        EXPECT_EQ(points, 3 * row.value(QStringLiteral("fix_w")).toString().toInt() + row.value(QStringLiteral("fix_d")).toString().toInt());
        // Equal totals are allowed. How clubs level on points are ordered is not checked here.
        EXPECT_LE(points, previousPoints);
        previousPoints = points;
        played += row.value(QStringLiteral("fix_pl")).toString().toInt();
    }
    // Weeks 2 to 23 whole, the three of week 1 played in their week and the
    // current week's two finished matches, two clubs each.
    EXPECT_EQ(played, 2 * (22 * 6 + 3 + 2));
}

TEST(Season, PlayerGoalsMatchTheCardAndTheLiveEvents)
{
    SampleBackend sample;
    // The goals list and the card come from separate requests, so the test shows that two views of
    // one player agree.
    const QJsonArray goals = sample.ask("&task=getPlayerGoals&id=109").value(QStringLiteral("goals")).toArray();
    const QJsonObject card = sample.ask("&task=getPlayer&pid=109&bio=1&stats=1&tid=1").value(QStringLiteral("player")).toArray().first().toObject();
    int scored = 0;
    for (const QJsonValue &goal : goals) {
        const QJsonObject object = goal.toObject();
        // The team in a goal's entry is the opponent, so it can't be the player's own club, number
        // 1.
        EXPECT_NE(object.value(QStringLiteral("team")).toObject().value(QStringLiteral("team_id")).toString(), QStringLiteral("1"));
        // Own goals appear in the list but don't count towards the player's total.
        if (object.value(QStringLiteral("event_alias")).toString() != QLatin1String("goal_og"))
            ++scored;
    }
    // Without a goal the comparison below could pass on 0 against 0 and prove nothing.
    ASSERT_GT(scored, 0);
    EXPECT_EQ(card.value(QStringLiteral("goals")).toString(), QString::number(scored));
    EXPECT_EQ(card.value(QStringLiteral("name")).toString(), QStringLiteral("Corin Vale"));
}

// Every optional part of a screen shows for some records and is missing for
// others, so both forms of the match card, club card and TV list appear.
TEST(Season, OptionalPartsAreThereForSomeAndMissingForOthers)
{
    SampleBackend sample;
    const QJsonArray clubs = sample.ask("&task=getTeam").value(QStringLiteral("team")).toArray();
    QList<QJsonObject> fixtures;
    QList<int> channelCounts;
    // Three weeks give 18 fixtures, which include finished, live and coming ones.
    for (const QByteArray week : {"1", "2", "24"}) {
        for (const QJsonValue &fixture : sample.ask("&task=getFixtures&week=" + week).value(QStringLiteral("fixtures")).toArray()) {
            fixtures.append(fixture.toObject());
            const QByteArray id = fixture.toObject().value(QStringLiteral("match_id")).toString().toLatin1();
            // Each fixture needs its own request for channels. A reply without the array counts as
            // 0, the same as no broadcast.
            channelCounts.append(int(sample.ask("&task=getTVSchedule&id=" + id).value(QStringLiteral("channels")).toArray().size()));
        }
    }
    // Generic over list and test, as it serves a list of objects, a list of numbers and a JSON
    // array.
    const auto count = [](const auto &list, auto test) { return std::count_if(list.begin(), list.end(), test); };
    const struct
    {
        const char *what;
        qsizetype with;
        qsizetype total;
    } cases[] = {
        {"preview", count(fixtures, [](const QJsonObject &f) { return !f.value(QStringLiteral("preview")).toString().isEmpty(); }), fixtures.size()},
        {"channels", count(channelCounts, [](int n) { return n > 0; }), channelCounts.size()},
        {"forum", count(clubs, [](const QJsonValue &c) { return !c.toObject().value(QStringLiteral("forum_url")).toString().isEmpty(); }), clubs.size()},
        {"forum in the fixture", count(fixtures, [](const QJsonObject &f) { return !f.value(QStringLiteral("team_h"))[QStringLiteral("forum_url")].toString().isEmpty(); }),
         fixtures.size()},
    };
    for (const auto &c : cases) {
        // The two strict bounds belong together: with 18 fixtures, between 1 and 17 must have the
        // part. Neither 0 nor 18 will do, as one form of the screen would then never appear.
        EXPECT_GT(c.with, 0) << c.what;
        EXPECT_LT(c.with, c.total) << c.what;
    }
}

TEST(Season, EveryClubPhoneAndFaxMakesATelephoneAddress)
{
    SampleBackend sample;
    for (const QJsonValue &club : sample.ask("&task=getTeam").value(QStringLiteral("team")).toArray()) {
        for (const QString &key : {QStringLiteral("phone"), QStringLiteral("fax")}) {
            const QString number = club.toObject().value(key).toString();
            // The address the club card makes, read the way the app reads it.
            const QUrl url = kit::URLOpener::urlFromString(QStringLiteral("tel://") + number);
            EXPECT_TRUE(url.isValid() && kit::URLOpener::canOpenURL(url)) << key.toStdString() << " " << number.toStdString();
        }
    }
}

// A missed penalty is counted only once the match has reached its minute.
TEST(Season, PenaltyAttemptsAreCountedOnlyOnceAMatchHasStarted)
{
    SampleBackend sample;
    // Adds up the misses, attempts less goals, of matches that are live or finished.
    int attemptsInPlayedMatches = 0;
    for (int week = 1; week <= 44; ++week) {
        for (const QJsonValue &value : sample.ask("&task=getFixtures&week=" + QByteArray::number(week)).value(QStringLiteral("fixtures")).toArray()) {
            const QJsonObject fixture = value.toObject();
            // The week's listing supplies the status and the id, and this second request for the
            // single match supplies its statistics.
            const QJsonObject stats = sample.ask("&task=getFixtures&stats=1&id=" + fixture.value(QStringLiteral("match_id")).toString().toLatin1())
                                          .value(QStringLiteral("fixtures")).toArray().first().toObject();
            for (const QString &side : {QStringLiteral("stats_h"), QStringLiteral("stats_v")}) {
                const int attempts = stats.value(side)[QStringLiteral("penalty_attempts")].toString().toInt();
                const int scored = stats.value(side)[QStringLiteral("penalty_goal")].toString().toInt();
                // A scored penalty is an attempt as well, so 2 scored out of 3 is possible but 3
                // out of 2 is not.
                EXPECT_GE(attempts, scored);
                // A match still to come must show no attempts at all, even though its events can
                // be worked out ahead by the generator.
                if (fixture.value(QStringLiteral("match_status")).toString() == QLatin1String("0"))
                    EXPECT_EQ(attempts, 0) << fixture.value(QStringLiteral("match_id")).toString().toStdString();
                else
                    attemptsInPlayedMatches += attempts - scored;
            }
        }
    }
    // Makes sure that misses do occur somewhere. If attempts merely repeated the goals, the checks
    // in the loop would still pass.
    EXPECT_GT(attemptsInPlayedMatches, 0);
}

TEST(Season, EveryClubHasSigningsAndDeparturesWithTransferDates)
{
    SampleBackend sample;
    // Two arrivals and two departures for each of 12 clubs make at least 48 moves, shared between
    // dated and undated ones.
    int dated = 0;
    QStringList undated;
    for (int club = 1; club <= 12; ++club) {
        int arrived = 0;
        int left = 0;
        for (const QJsonValue &value : sample.ask("&task=getPlayer&tid=" + QByteArray::number(club)).value(QStringLiteral("player")).toArray()) {
            const QJsonObject player = value.toObject();
            const int transfer = player.value(QStringLiteral("transfer")).toString().toInt();
            // Zero means the player didn't move, so no date is expected and none is looked at.
            if (transfer == 0)
                continue;
            (transfer < 0 ? left : arrived) += 1;
            // The conversion clears this flag for an empty text as well as for one that isn't a
            // whole number, so both count as undated.
            bool numeric = false;
            player.value(QStringLiteral("transfer_date")).toString().toLongLong(&numeric);
            if (numeric)
                ++dated;
            else
                undated.append(player.value(QStringLiteral("transfer_date")).toString());
        }
        EXPECT_GE(arrived, 2) << club;
        EXPECT_GE(left, 2) << club;
    }
    EXPECT_GT(dated, 30);
    // A few missing or unreadable dates, which the player card shows empty.
    EXPECT_TRUE(undated.contains(QString()));
    // With an empty date already found, a second undated entry is needed, and the upper bound
    // keeps such entries rare.
    EXPECT_GT(undated.size(), 1);
    EXPECT_LT(undated.size(), 12);
}

// The club card, stadium screen and player card cut their texts at eight
// lines: some texts reach that on the tablet (about 100 characters a line),
// others are short enough for a small header.
TEST(Season, SomeTextsReachTheCardsLineLimitsAndSomeAreShort)
{
    SampleBackend sample;
    const QJsonArray clubs = sample.ask("&task=getTeam").value(QStringLiteral("team")).toArray();
    // Measures one text field over all clubs, in characters. A club without the field counts as
    // length 0.
    const auto lengths = [&](const char *key) {
        QList<qsizetype> result;
        for (const QJsonValue &club : clubs)
            result.append(club.toObject().value(QLatin1String(key)).toString().size());
        return result;
    };
    // Biographies come from single player requests, so four players stand in for the squads.
    QList<qsizetype> biographies;
    for (const QByteArray player : {"109", "110", "401", "402"})
        biographies.append(sample.ask("&task=getPlayer&bio=1&pid=" + player).value(QStringLiteral("player"))[0][QStringLiteral("notice")].toString().size());
    for (const auto &[what, list] : {std::pair{"team_history", lengths("team_history")}, std::pair{"stadium_notice", lengths("stadium_notice")},
                                     std::pair{"notice", biographies}}) {
        // Eight lines of about 100 characters hold some 800, so a text over 1000 runs past the
        // limit with room to spare. Reading the maximum this way needs a list that isn't empty.
        EXPECT_GT(*std::max_element(list.begin(), list.end()), 1000) << what;
        // Under 200 characters is about two such lines.
        EXPECT_LT(*std::min_element(list.begin(), list.end()), 200) << what;
    }
}

// `lang` picks the translation of every text that has one; other texts, and
// languages without translations, stay English.
TEST(Season, LangPicksTranslatedTexts)
{
    SampleBackend sample;
    // Writes out the whole request, so that lang can change from call to call while the other
    // parameters stay the same.
    const auto club = [&](const QByteArray &lang) {
        const QByteArray body = "&task=getTeam&id=1&udid=x&lang=" + lang + "&pass=&appversion=1.0&appname=Tavrin_2011";
        return sample.backend.protocol().handleBody(body).body.value(QStringLiteral("team"))[0].toObject();
    };
    const QString english = club("en").value(QStringLiteral("team_history")).toString();
    // Fixes the English text first, since the cases below tell a translation from the fallback by
    // how the text starts.
    ASSERT_TRUE(english.startsWith(QStringLiteral("Founded by dock workers")));
    const struct
    {
        QByteArray lang;
        const char *historyStart;
    } cases[] = {
        {"de", "Die Rovers wurden 1889"}, {"de-de", "Die Rovers wurden 1889"}, {"DE_AT", "Die Rovers wurden 1889"},
        {"fr", "Founded by dock workers"}, {"", "Founded by dock workers"}, {"ru", "Founded by dock workers"},
    };
    // The cases show that letter case is ignored and a region after a hyphen or underscore is
    // dropped: DE_AT is served as de. The fallback works text by text: ru has translated
    // positions, checked further down, yet this history stays English.
    for (const auto &c : cases) {
        const QJsonObject reply = club(c.lang);
        EXPECT_TRUE(reply.value(QStringLiteral("team_history")).toString().startsWith(QLatin1String(c.historyStart))) << c.lang.toStdString();
        // The club's name has to stay the same whichever language is asked for.
        EXPECT_EQ(reply.value(QStringLiteral("team_name")).toString(), QStringLiteral("Arnsholm")) << c.lang.toStdString();
    }

    // Every language with translations is one the server lists.
    QStringList listed;
    for (const QJsonValue &language : sample.ask("&task=getLang").value(QStringLiteral("language")).toArray())
        listed.append(language.toObject().value(QStringLiteral("lang_code")).toString());
    const QStringList translated = sample.backend.season().translatedLanguages();
    // German and Russian are both used in this test, so at least two are expected. The bound also
    // keeps the loop below from passing on an empty list.
    EXPECT_GE(translated.size(), 2);
    for (const QString &lang : translated)
        EXPECT_TRUE(listed.contains(lang)) << lang.toStdString();

    // Generated texts too: positions and event names.
    const QByteArray squad = "&task=getPlayer&pid=109&bio=1&udid=x&lang=ru&pass=&appversion=1.0&appname=Tavrin_2011";
    // Player 109's position is asked for in Russian, which shows that generated texts use a
    // language whose club history is not translated.
    EXPECT_EQ(sample.backend.protocol().handleBody(squad).body.value(QStringLiteral("player"))[0][QStringLiteral("type_name")].toString(),
              QStringLiteral("Нападающий"));
    const QByteArray events = "&task=getLiveScore&fid=" + QByteArray(SampleSeason::finishedMatch) + "&udid=x&lang=de&pass=&appversion=1.0&appname=Tavrin_2011";
    const QJsonArray list = sample.backend.protocol().handleBody(events).body.value(QStringLiteral("match")).toArray();
    // Taking the last entry of an empty array isn't allowed, so the test stops here if there are
    // no events.
    ASSERT_FALSE(list.isEmpty());
    // A finished match ends with its full-time event, so the last entry has a known name to
    // compare.
    EXPECT_EQ(list.last().toObject().value(QStringLiteral("event_name")).toString(), QStringLiteral("Spielende"));
}

} // namespace
