/*
 * Checks how player replies become Player objects: the loader is given the fixture's delegate, a
 * load call sends the request, and the delegate's list is read once waitForCallbacks() has
 * succeeded.
 */
#include "LeagueLoaderTest.h"

#include "league/teamMembersLoader.h"

#include "support/QtPrinters.h"

TEST_F(LeagueLoaderTest, PlayersArriveInReplyOrderAndABadElementIsSkipped)
{
    // Four elements give three players, as the string "x" is no object. A null name leaves the
    // player in the list with a null string.
    replyTo(QStringLiteral("getPlayer"), R"({"query":1,"player":[{"player_id":"a","transfer":"-1"},"x",{"player_id":"b"},{"player_id":"c","name":null}]})");
    teamMembersLoader loader(&delegate);
    loader.loadTeamPlayers(QStringLiteral("1"));
    ASSERT_TRUE(waitForCallbacks());
    ASSERT_EQ(delegate.players.size(), 3);
    EXPECT_EQ(delegate.players.at(0)->player_id, QStringLiteral("a"));
    EXPECT_EQ(delegate.players.at(0)->transfer_type(), -1);
    EXPECT_EQ(delegate.players.at(1)->player_id, QStringLiteral("b"));
    EXPECT_TRUE(delegate.players.at(2)->name.isNull());
}

TEST_F(LeagueLoaderTest, TheSampleSquadAndOnePlayerWithStatistics)
{
    teamMembersLoader loader(&delegate);
    loader.loadTeamPlayers(QStringLiteral("2"));
    ASSERT_TRUE(waitForCallbacks());
    ASSERT_GE(delegate.players.size(), 18);
    for (const auto &player : delegate.players)
        EXPECT_EQ(player->team_id, QStringLiteral("2"));

    loader.loadPlayer(QStringLiteral("201"), QStringLiteral("2"));
    // The count includes the first load's callback. The single player then replaces the squad in
    // the delegate's list.
    ASSERT_TRUE(waitForCallbacks(2));
    ASSERT_EQ(delegate.players.size(), 1);
    EXPECT_EQ(delegate.players.first()->player_id, QStringLiteral("201"));
    EXPECT_FALSE(delegate.players.first()->name.isEmpty());
}
