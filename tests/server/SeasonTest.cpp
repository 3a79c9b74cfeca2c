// The generated season: a whole schedule, line-ups that match the squads,
// and matches that start, run and end with the clock.
#include "SampleSeason.h"

#include <QJsonArray>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(Season, EveryPairOfClubsMeetsFourTimesOverFortyFourWeeks)
{
    SampleBackend sample;
    const Season &season = sample.backend.season();
    ASSERT_EQ(season.fixtures().size(), 44 * 6);
    QHash<QPair<int, int>, int> meetings;
    for (int week = 1; week <= 44; ++week) {
        QSet<int> playing;
        for (const Fixture *fixture : season.week(week)) {
            playing << fixture->home << fixture->away;
            ++meetings[qMakePair(fixture->home, fixture->away)];
        }
        EXPECT_EQ(playing.size(), 12) << "week " << week;
    }
    for (int a = 0; a < 12; ++a) {
        for (int b = 0; b < 12; ++b) {
            if (a != b) {
                EXPECT_EQ(meetings.value(qMakePair(a, b)), 2) << a << " at home to " << b;
            }
        }
    }
}

TEST(Season, EveryLineUpNumberIsAPlayerOfTheSquad)
{
    SampleBackend sample;
    for (const QByteArray club : {"1", "2", "7", "10", "12"}) {
        const QJsonArray squad = sample.ask("&task=getPlayer&tid=" + club).value(QStringLiteral("player")).toArray();
        QSet<QString> current;
        for (const QJsonValue &player : squad) {
            if (player.toObject().value(QStringLiteral("transfer")).toString().toInt() >= 0)
                current.insert(player.toObject().value(QStringLiteral("number")).toString());
        }
        const QJsonArray fixtures = sample.ask("&task=getFixtures&tid=" + club).value(QStringLiteral("fixtures")).toArray();
        for (const QJsonValue &value : fixtures) {
            const QJsonObject fixture = value.toObject();
            const bool home = fixture.value(QStringLiteral("team_h")).toObject().value(QStringLiteral("team_id")).toString() == QLatin1String(club);
            const QJsonObject lineUp = fixture.value(home ? QStringLiteral("sostav_h") : QStringLiteral("sostav_v")).toObject();
            EXPECT_EQ(lineUp.value(QStringLiteral("start")).toArray().size(), 11);
            for (const QString &part : {QStringLiteral("start"), QStringLiteral("sub")}) {
                for (const QJsonValue &entry : lineUp.value(part).toArray())
                    EXPECT_TRUE(current.contains(entry.toObject().value(QStringLiteral("number")).toString())) << club.toStdString();
            }
        }
    }
}

TEST(Season, CurrentWeekHasFinishedLiveAndComingMatches)
{
    SampleBackend sample;
    QStringList statuses;
    for (const QJsonValue &value : sample.ask("&task=getFixtures&week=23").value(QStringLiteral("fixtures")).toArray())
        statuses.append(value.toObject().value(QStringLiteral("match_status")).toString());
    EXPECT_EQ(statuses, (QStringList{"2", "2", "1", "1", "0", "0"}));
    EXPECT_EQ(sample.ask("&task=getFixtures&week=1").value(QStringLiteral("fixtures")).toArray().first()[QStringLiteral("match_status")], QJsonValue("2"));
    EXPECT_EQ(sample.ask("&task=getFixtures&week=44").value(QStringLiteral("fixtures")).toArray().first()[QStringLiteral("match_status")], QJsonValue("0"));
}

TEST(Season, LiveMatchMovesOnWithTheClock)
{
    SampleBackend sample;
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
    EXPECT_EQ(fixture().value(QStringLiteral("match_status")).toString(), QStringLiteral("1"));
    EXPECT_EQ(fixture().value(QStringLiteral("minutes")).toString(), QStringLiteral("21'"));
    const qsizetype firstHalf = events().size();

    sample.backend.clock().advance(50 * 60);
    EXPECT_EQ(fixture().value(QStringLiteral("minutes")).toString(), QStringLiteral("56'"));
    EXPECT_GT(events().size(), firstHalf);

    sample.backend.clock().advance(60 * 60);
    const QJsonObject finished = fixture();
    EXPECT_EQ(finished.value(QStringLiteral("match_status")).toString(), QStringLiteral("2"));
    EXPECT_EQ(finished.value(QStringLiteral("minutes")).toString(), QString());
    const QJsonArray all = events();
    EXPECT_EQ(all.last().toObject().value(QStringLiteral("event_alias")).toString(), QStringLiteral("full_time"));

    int home = 0;
    int away = 0;
    for (const QJsonValue &event : all) {
        const QString alias = event.toObject().value(QStringLiteral("event_alias")).toString();
        if (alias == QLatin1String("goal") || alias == QLatin1String("goal_p") || alias == QLatin1String("goal_og"))
            ++(event.toObject().value(QStringLiteral("side")).toString() == QLatin1String("1") ? home : away);
    }
    EXPECT_EQ(finished.value(QStringLiteral("goals_h")).toInt(), home);
    EXPECT_EQ(finished.value(QStringLiteral("goals_v")).toInt(), away);
}

TEST(Season, TableCountsFinishedMatchesOnly)
{
    SampleBackend sample;
    const QJsonArray table = sample.ask("&task=getTeam&rank=1").value(QStringLiteral("team")).toArray();
    ASSERT_EQ(table.size(), 12);
    int played = 0;
    int previousPoints = 1000;
    for (int i = 0; i < table.size(); ++i) {
        const QJsonObject row = table.at(i).toObject();
        EXPECT_EQ(row.value(QStringLiteral("rank")).toString(), QString::number(i + 1));
        const int points = row.value(QStringLiteral("fix_pts")).toString().toInt();
        EXPECT_EQ(points, 3 * row.value(QStringLiteral("fix_w")).toString().toInt() + row.value(QStringLiteral("fix_d")).toString().toInt());
        EXPECT_LE(points, previousPoints);
        previousPoints = points;
        played += row.value(QStringLiteral("fix_pl")).toString().toInt();
    }
    // 22 whole weeks and the current week's two finished matches, two clubs each.
    EXPECT_EQ(played, 2 * (22 * 6 + 2));
}

TEST(Season, PlayerGoalsMatchTheCardAndTheLiveEvents)
{
    SampleBackend sample;
    const QJsonArray goals = sample.ask("&task=getPlayerGoals&id=109").value(QStringLiteral("goals")).toArray();
    const QJsonObject card = sample.ask("&task=getPlayer&pid=109&bio=1&stats=1&tid=1").value(QStringLiteral("player")).toArray().first().toObject();
    int scored = 0;
    for (const QJsonValue &goal : goals) {
        const QJsonObject object = goal.toObject();
        EXPECT_NE(object.value(QStringLiteral("team")).toObject().value(QStringLiteral("team_id")).toString(), QStringLiteral("1"));
        if (object.value(QStringLiteral("event_alias")).toString() != QLatin1String("goal_og"))
            ++scored;
    }
    ASSERT_GT(scored, 0);
    EXPECT_EQ(card.value(QStringLiteral("goals")).toString(), QString::number(scored));
    EXPECT_EQ(card.value(QStringLiteral("name")).toString(), QStringLiteral("Corin Vale"));
}

} // namespace
