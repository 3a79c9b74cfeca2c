/*
 * Checks the league table from reply to delegate: the loader requests it, and the positions are
 * compared after the callback has arrived. One test scripts odd ranks and a null club, the other
 * relies on the server's sample table.
 */
#include "LeagueLoaderTest.h"

#include "league/teamRanksLoader.h"

#include "support/QtPrinters.h"

namespace {

// Joins id and rank, as in "3:2" for club 3 on rank 2, so one comparison covers both the order and
// the content.
QStringList ranks(const QList<std::shared_ptr<teamsRankPosition>> &positions)
{
    QStringList out;
    for (const auto &position : positions)
        out << position->team_id + QLatin1Char(':') + position->rank;
    return out;
}

} // namespace

TEST_F(LeagueLoaderTest, TheLeagueTableArrivesInReplyOrderWithEveryFigure)
{
    // The club with team_id "100" stands before the last one, so stopping at it would lose club 2.
    replyTo(QStringLiteral("getTeam"), R"({"query":"1","team":[
        {"team_id":"3","rank":"2","fix_pl":"10","fix_w":"6","fix_d":"2","fix_l":"2","fix_gs":"20","fix_ga":"9","fix_pts":"20","name_full":"C"},
        {"team_id":"1","rank":"1"},{"team_id":"100","rank":"3"},{"team_id":"2","rank":"4"}]})");
    teamRanksLoader loader(&delegate);
    loader.loadRanks();
    ASSERT_TRUE(waitForCallbacks());
    // Out-of-order ranks are kept as sent; the null club is skipped, not the end of the table.
    EXPECT_EQ(ranks(delegate.positions), (QStringList { "3:2", "1:1", "2:4" }));
    const auto &first = *delegate.positions.first();
    EXPECT_EQ(first.name_full, QStringLiteral("C"));
    EXPECT_EQ((QStringList { first.fix_pl, first.fix_w, first.fix_d, first.fix_l, first.fix_gs, first.fix_ga, first.fix_pts }),
        (QStringList { "10", "6", "2", "2", "20", "9", "20" }));
}

TEST_F(LeagueLoaderTest, TheSampleLeagueTableHasTwelveRankedClubs)
{
    teamRanksLoader loader(&delegate);
    loader.loadRanks();
    ASSERT_TRUE(waitForCallbacks());
    ASSERT_EQ(delegate.positions.size(), 12);
    for (int i = 0; i < 12; ++i) {
        // Ranks are strings counting from 1, so index 0 must hold "1".
        EXPECT_EQ(delegate.positions.at(i)->rank, QString::number(i + 1));
        EXPECT_FALSE(delegate.positions.at(i)->team_alias.isEmpty());
        EXPECT_FALSE(delegate.positions.at(i)->fix_pts.isEmpty());
    }
}
