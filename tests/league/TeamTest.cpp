/*
 * Builds clubs from JSON replies and checks when a record is refused, which keys reach which
 * fields and when two clubs are the same. The record is created by VMModelObject, which returns a
 * null pointer for a club that stands for nobody. Accepted values are kept as text, and identity
 * depends on the identifier text alone.
 */
#include "league/Team.h"

#include "support/QtPrinters.h"

#include <kit/foundation/Json.h>

#include <gtest/gtest.h>

namespace {

// May return null, which is why the tests below assert the pointer before they read through it.
std::shared_ptr<Team> teamFrom(const QByteArray &json)
{
    return VMModelObject::withFieldsDictionary<Team>(kit::Json::parse(json));
}

} // namespace

TEST(Team, TheNullClubBuildsNoRecord)
{
    // The identifier "100" marks the null club even when a name comes with it. A missing or null
    // identifier is refused in the same way.
    for (const char *json : { R"({"team_id":"100","team_name":"Nobody"})", R"({"team_id":""})", R"({"team_name":"No id"})",
             R"({"team_id":null,"team_name":"Null id"})" }) {
        SCOPED_TRACE(json);
        EXPECT_EQ(teamFrom(json), nullptr);
    }
    Team marked;
    marked.team_id = QStringLiteral("7");
    EXPECT_FALSE(marked.isNull());
    // The mark set by hand makes a club null although its identifier, 7, is an ordinary one.
    marked.setNull(true);
    EXPECT_TRUE(marked.isNull());
}

TEST(Team, EveryReplyKeyLandsOnItsFieldAndLocalStateStaysLocal)
{
    // Besides the ordinary keys, the reply holds a numeric capacity, three keys named like local
    // state and one key that no field takes.
    const auto team = teamFrom(R"({"team_id":"7","team_alias":"arnsholm","team_name":"Arnsholm","name_full":"Arnsholm Rovers",
        "abbreviation":"ARN","town":"Arnsholm","stadium_name":"Quayside Ground","stadium_capacity":31200,
        "image_form_r_big":"http://x/r","image_emblem2":"http://x/e2","video_stadium":"http://x/v",
        "isFavorite":1,"isNull":1,"stadium_coordinates":{"latitude":5},"unknown_key":"ignored"})");
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->team_id, QStringLiteral("7"));
    EXPECT_EQ(team->team_alias, QStringLiteral("arnsholm"));
    EXPECT_EQ(team->team_name, QStringLiteral("Arnsholm"));
    EXPECT_EQ(team->name_full, QStringLiteral("Arnsholm Rovers"));
    EXPECT_EQ(team->abbreviation, QStringLiteral("ARN"));
    EXPECT_EQ(team->town, QStringLiteral("Arnsholm"));
    EXPECT_EQ(team->stadium_name, QStringLiteral("Quayside Ground"));
    // A number where a text belongs reads as the text the server wrote.
    EXPECT_EQ(team->stadium_capacity, QStringLiteral("31200"));
    EXPECT_EQ(team->image_form_r_big, QStringLiteral("http://x/r"));
    EXPECT_EQ(team->image_emblem2, QStringLiteral("http://x/e2"));
    EXPECT_EQ(team->video_stadium, QStringLiteral("http://x/v"));
    // Keys named like the local fields do not set them.
    EXPECT_FALSE(team->isFavorite);
    EXPECT_FALSE(team->isNull());
    EXPECT_EQ(team->stadium_coordinates, Team::Coordinates {});
    // A key without a field is not lost: it can still be read from the dictionary the record was
    // made from.
    EXPECT_EQ(team->fieldsDictionary().value(QStringLiteral("unknown_key")).toString(), QStringLiteral("ignored"));
}

TEST(Team, AnIdentifierAloneGivesARecordWithEverythingElseAbsent)
{
    const auto team = teamFrom(R"({"team_id":"7"})");
    ASSERT_NE(team, nullptr);
    // QString::isNull() is stricter than isEmpty(): it tells a key that never came from one that
    // came with empty text.
    EXPECT_TRUE(team->team_name.isNull());
    EXPECT_TRUE(team->team_alias.isNull());
    EXPECT_EQ(team->stadium_coordinates, Team::Coordinates {});
}

TEST(Team, IdentityIsTheExactIdentifierText)
{
    const auto a = teamFrom(R"({"team_id":"7","team_name":"A"})");
    const auto b = teamFrom(R"({"team_id":"7","team_name":"B"})");
    const auto c = teamFrom(R"({"team_id":"07","team_name":"A"})");
    const auto numeric = teamFrom(R"({"team_id":7})");
    // The names A and B differ, yet the clubs are equal.
    EXPECT_TRUE(a->isEqualTo(*b));
    EXPECT_FALSE(a->isEqualTo(*c));
    // The number 7 is read as the text "7" and so matches, while "07" above stays a different
    // club.
    EXPECT_TRUE(a->isEqualTo(*numeric));
    EXPECT_TRUE(a->isIdentifierEqualTo(QStringLiteral("7")));
    EXPECT_FALSE(a->isIdentifierEqualTo(QStringLiteral("07")));
}
