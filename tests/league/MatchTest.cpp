/*
 * Checks how a match decides whether it has started, which clubs play in it and whose squad it
 * returns, and how a play day counts and looks up its matches with and without a club filter. The
 * helpers build records directly from identifiers, without any JSON. Clubs are separate objects in
 * every call, so a hit always rests on equal identifier text and not on a shared pointer.
 */
#include "league/Match.h"
#include "league/PlayDay.h"
#include "league/Team.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<Team> club(const char *id)
{
    auto team = std::make_shared<Team>();
    team->team_id = QString::fromLatin1(id);
    return team;
}

// A null home or away leaves that side without a club. The squads are filled either way and differ
// only in the "start" value, which lets a test see the side a squad came from.
std::shared_ptr<Match> fixture(const char *id, const char *home, const char *away)
{
    auto match = std::make_shared<Match>();
    match->match_id = QString::fromLatin1(id);
    if (home)
        match->team1 = club(home);
    if (away)
        match->team2 = club(away);
    match->team1squad = { { QStringLiteral("start"), QStringLiteral("home") } };
    match->team2squad = { { QStringLiteral("start"), QStringLiteral("away") } };
    return match;
}

} // namespace

TEST(Match, OnlyTheStatusTextZeroIsNotStarted)
{
    struct Case {
        const char *status;
        bool started;
    };
    // The comparison is with the exact text: " 0" with its leading space counts as started, and so
    // does an absent status.
    for (const Case &c : { Case { "0", false }, Case { "1", true }, Case { "", true }, Case { nullptr, true }, Case { " 0", true } }) {
        SCOPED_TRACE(c.status ? c.status : "absent");
        Match match;
        match.match_status = c.status ? QString::fromLatin1(c.status) : QString();
        EXPECT_EQ(match.isMatchStarted(), c.started);
    }
}

TEST(Match, APlainMatchHoldsOnlyItsIdentifier)
{
    Match match;
    match.match_id = QStringLiteral("42");
    // No status was set, and an absent status is not the text "0".
    EXPECT_TRUE(match.isMatchStarted());
    EXPECT_EQ(match.team1score, 0);
    EXPECT_EQ(match.team2score, 0);
    EXPECT_FALSE(match.date.has_value());
    EXPECT_EQ(match.team1, nullptr);
}

TEST(Match, AMissingHomeClubMatchesOnlyThroughTheVisitors)
{
    const auto match = fixture("1", nullptr, "8");
    EXPECT_FALSE(match->isTeamPlaying(*club("100")));
    EXPECT_FALSE(match->isTeamPlaying(*club("")));
    EXPECT_TRUE(match->isTeamPlaying(*club("8")));
    // A club that plays on neither side gets an empty squad, although both squads of the match are
    // filled.
    EXPECT_TRUE(match->getTeamSquad(*club("7")).isEmpty());
    EXPECT_EQ(match->getTeamSquad(*club("8")).value(QStringLiteral("start")).toString(), QStringLiteral("away"));
    EXPECT_FALSE(match->isTeamsPlaying({}));
    // One club of the list is enough: club 3 does not play, club 8 does.
    EXPECT_TRUE(match->isTeamsPlaying({ club("3"), club("8") }));
}

TEST(Match, TheSquadFollowsTheSideTheClubPlaysOn)
{
    const auto match = fixture("1", "7", "8");
    EXPECT_EQ(match->getTeamSquad(*club("7")).value(QStringLiteral("start")).toString(), QStringLiteral("home"));
    EXPECT_EQ(match->getTeamSquad(*club("8")).value(QStringLiteral("start")).toString(), QStringLiteral("away"));
    // Identifiers are compared as text, so "07" is not club 7.
    EXPECT_TRUE(match->getTeamSquad(*club("07")).isEmpty());
}

TEST(PlayDay, TheFilterCountsEachMatchOnceAndAgreesWithTheLookup)
{
    PlayDay day;
    day.addMatch(fixture("a", "1", "2"));
    day.addMatch(fixture("b", "3", "4"));
    day.addMatch(fixture("c", "2", "5"));
    // A null match is dropped on adding, so four calls leave three matches.
    day.addMatch(nullptr);
    ASSERT_EQ(day.numberOfMatches(), 3);

    // Clubs 1 and 2 meet in "a": it counts once.
    const QList<std::shared_ptr<Team>> filter { club("1"), club("2") };
    ASSERT_EQ(day.numberOfMatchesUsingFilter(filter), 2);
    EXPECT_EQ(day.matchWithNumber(0, filter)->match_id, QStringLiteral("a"));
    // Indexes count within the filtered matches: "c" is at 2 in the whole day but at 1 here,
    // because "b" is skipped.
    EXPECT_EQ(day.matchWithNumber(1, filter)->match_id, QStringLiteral("c"));
    EXPECT_EQ(day.matchWithNumber(2, filter), nullptr);
    // An empty filter given here selects nothing; it does not mean that no filter applies.
    EXPECT_EQ(day.numberOfMatchesUsingFilter({}), 0);
}

TEST(PlayDay, AnIndexOutsideTheDayGivesNoMatchAndLeavesTheDay)
{
    PlayDay day;
    day.addMatch(fixture("a", "1", "2"));
    EXPECT_EQ(day.matchWithNumber(0)->match_id, QStringLiteral("a"));
    EXPECT_EQ(day.matchWithNumber(1), nullptr);
    EXPECT_EQ(day.matchWithNumber(-1), nullptr);
    // The failed lookups at 1 and -1 must not have added an entry.
    EXPECT_EQ(day.numberOfMatches(), 1);
}
