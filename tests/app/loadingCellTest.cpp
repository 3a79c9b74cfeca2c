/*
 * Checks that the loading row's spinner runs from the start and stays centred when the height or
 * frame changes.
 */
#include "ui/loadingCell.h"

#include <kit/ui/ActivityIndicatorView.h>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(loadingCell, ItsSpinnerRunsFromCreationAndMovesToHalfTheGivenHeight)
{
    loadingCell cell;
    EXPECT_EQ(cell.reuseIdentifier(), QStringLiteral("LoadingCell"));
    EXPECT_TRUE(cell.activity()->isAnimating());
    cell.setHeight(45);
    EXPECT_EQ(cell.height(), 45);
    // Half of 45, kept as a fraction and not rounded.
    EXPECT_EQ(cell.activity()->center().y(), 22.5);
}

TEST(loadingCell, LayoutCentresTheSpinnerInTheRow)
{
    loadingCell cell;
    cell.setFrame(QRectF(0, 0, 320, 60));
    // Half the content view's height counts, not half the frame's.
    EXPECT_EQ(cell.activity()->center(), QPointF(160, cell.contentView()->frame().height() / 2));
}
