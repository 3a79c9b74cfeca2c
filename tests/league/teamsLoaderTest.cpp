/*
 * Checks how clubs are read from a getTeam reply, both as a list and one by one, by counting the
 * callbacks the fixture's delegate receives. Stadium positions come out of a nested object that
 * may be missing or malformed.
 */
#include "LeagueLoaderTest.h"

#include "league/teamsLoader.h"

#include "support/QtPrinters.h"

TEST_F(LeagueLoaderTest, ClubsGetTheirStadiumPositionAndTheNullClubIsSkipped)
{
    // Latitude comes as a string and longitude as a number, and both must be read. Club 100 is the
    // one dropped, so five entries give four clubs.
    replyTo(QStringLiteral("getTeam"), R"({"query":1,"team":[
        {"team_id":"1","coordinates":{"stadium_latitude":"58.25","stadium_longitude":-5.5}},
        {"team_id":"2"},{"team_id":"100"},{"team_id":"3","coordinates":{"stadium_latitude":"north"}},{"team_id":"4","coordinates":"x"}]})");
    teamsLoader loader(&delegate);
    loader.loadTeams();
    ASSERT_TRUE(waitForCallbacks());
    ASSERT_EQ(delegate.teams.size(), 4);
    EXPECT_EQ(delegate.teams.at(0)->stadium_coordinates, (Team::Coordinates { 58.25, -5.5 }));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(delegate.teams.at(i)->stadium_coordinates, Team::Coordinates {}) << i;
    // With 100 gone, club 3 moves up to index 2.
    EXPECT_EQ(delegate.teams.at(2)->team_id, QStringLiteral("3"));
}

TEST_F(LeagueLoaderTest, OneClubFromTheSampleServerWithItsCoordinates)
{
    teamsLoader loader(&delegate);
    loader.loadTeam(QStringLiteral("1"));
    ASSERT_TRUE(waitForCallbacks());
    ASSERT_EQ(delegate.teams.size(), 1);
    const Team &club = *delegate.teams.first();
    EXPECT_EQ(club.team_alias, QStringLiteral("arnsholm"));
    EXPECT_DOUBLE_EQ(club.stadium_coordinates.latitude, 58.2134);
    EXPECT_DOUBLE_EQ(club.stadium_coordinates.longitude, -5.1021);
    EXPECT_FALSE(club.stadium_name.isEmpty());

    // Outside input is percent-encoded and cannot add form fields.
    loader.loadTeam(QStringLiteral("1&rank=1"));
    // The count covers both loads, hence 2.
    ASSERT_TRUE(waitForCallbacks(2));
    EXPECT_EQ(lastTaskBody(), QStringLiteral("&task=getTeam&id=1%26rank%3D1"));
    EXPECT_EQ(delegate.failures, QList<int> { -1 });
}
