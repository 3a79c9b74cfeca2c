/*
 * Checks that a row source leaves out a null entry when built from a list, so the later rows close
 * up, and answers null for an index below zero or past the end.
 */
#include "league/teamsRankDataSource.h"
#include "league/teamsRankPosition.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(teamsRankDataSource, KeepsTheRowsInOrderAndAnswersNothingOutsideThem)
{
    auto first = std::make_shared<teamsRankPosition>();
    first->team_id = QStringLiteral("1");
    auto second = std::make_shared<teamsRankPosition>();
    second->team_id = QStringLiteral("2");
    // Three entries go in and two stay, so index 2 is already outside.
    const teamsRankDataSource rows({ first, nullptr, second });
    ASSERT_EQ(rows.getTeamsCount(), 2);
    EXPECT_EQ(rows.getPosition(0), first);
    EXPECT_EQ(rows.getPosition(1), second);
    EXPECT_EQ(rows.getPosition(2), nullptr);
    EXPECT_EQ(rows.getPosition(-1), nullptr);
}
