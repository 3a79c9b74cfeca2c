/*
 * Builds players from JSON replies and checks what their fields hold afterwards. Reply values are
 * kept as text, while the transfer type is a number computed from the "transfer" key, and a player
 * counts as transferred whenever that number is not zero.
 */
#include "league/Player.h"

#include "support/QtPrinters.h"

#include <kit/foundation/Json.h>

#include <gtest/gtest.h>

TEST(Player, TheTransferCodeGivesTheTransferTypeByItsIntegerValue)
{
    struct Case {
        const char *json;
        qint32 type;
    };
    // Only the leading integer counts: " 3 left" gives 3, and "abc", null or a missing key give 0.
    // Text and number forms of -1 give the same result.
    for (const Case &c : { Case { R"({"transfer":"2"})", 2 }, Case { R"({"transfer":"-1"})", -1 }, Case { R"({"transfer":-1})", -1 },
             Case { R"({"transfer":"0"})", 0 }, Case { R"({"transfer":""})", 0 }, Case { R"({"transfer":"abc"})", 0 },
             Case { R"({"transfer":" 3 left"})", 3 }, Case { R"({"transfer":null})", 0 }, Case { R"({})", 0 } }) {
        SCOPED_TRACE(c.json);
        const auto player = VMModelObject::withFieldsDictionary<Player>(kit::Json::parse(c.json));
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->transfer_type(), c.type);
        // Negative codes count as a transfer too, so the test is for non-zero and not for greater
        // than zero.
        EXPECT_EQ(player->wasTransfered(), c.type != 0);
    }
}

TEST(Player, ReplyKeysFillTheirFieldsAsSent)
{
    // The reply has a "transfer_type" of 5 but no "transfer" key, so the derived type must stay 0.
    const auto player = VMModelObject::withFieldsDictionary<Player>(kit::Json::parse(
        R"({"player_id":"p9","team_id":"7","name":"Ansel Brook","number":"9","type_name":"Forward","foto":"http://x/p9",
            "transfer_date":"1700000000","goals_team":"1","goals_own":"0","cards_red":"0","transfer_type":5,"shoe_size":"44"})"));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->player_id, QStringLiteral("p9"));
    EXPECT_EQ(player->team_id, QStringLiteral("7"));
    EXPECT_EQ(player->name, QStringLiteral("Ansel Brook"));
    EXPECT_EQ(player->number, QStringLiteral("9"));
    EXPECT_EQ(player->type_name, QStringLiteral("Forward"));
    EXPECT_EQ(player->foto, QStringLiteral("http://x/p9"));
    EXPECT_EQ(player->transfer_date, QStringLiteral("1700000000"));
    EXPECT_EQ(player->goals_team, QStringLiteral("1"));
    EXPECT_EQ(player->goals_own, QStringLiteral("0"));
    EXPECT_EQ(player->cards_red, QStringLiteral("0"));
    // The derived field is not a reply key.
    EXPECT_EQ(player->transfer_type(), 0);
}
