#include "ui/loaderView.h"
#include "ui/loadingCell.h"

#include <kit/ui/ActivityIndicatorView.h>
#include <kit/ui/Font.h>
#include <kit/ui/Label.h>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(loadingCell, ItsSpinnerRunsFromCreationAndMovesToHalfTheGivenHeight)
{
    loadingCell cell;
    EXPECT_EQ(cell.reuseIdentifier(), QStringLiteral("LoadingCell"));
    EXPECT_TRUE(cell.activity()->isAnimating());
    cell.setHeight(45);
    EXPECT_EQ(cell.height(), 45);
    EXPECT_EQ(cell.activity()->center().y(), 22.5);
}

TEST(loadingCell, LayoutCentresTheSpinnerInTheRow)
{
    loadingCell cell;
    cell.setFrame(QRectF(0, 0, 320, 60));
    EXPECT_EQ(cell.activity()->center(), QPointF(160, cell.contentView()->frame().height() / 2));
}

TEST(loaderView, PlacesSpinnerAndLabelFromTheFrame)
{
    loaderView panel(QRectF(0, 0, 320, 400));
    EXPECT_EQ(panel.backgroundColor(), kit::Color::rgb(215, 215, 215, 215.0 / 255.0));
    EXPECT_EQ(panel.activity()->center(), QPointF(160 - 36, 200 - 56));
    EXPECT_TRUE(panel.activity()->isAnimating());
    EXPECT_FALSE(panel.activity()->hidesWhenStopped());
    EXPECT_EQ(panel.label()->frame(), QRectF(124 + 15, 144 - 8, 200, 13));
    EXPECT_EQ(panel.label()->font(), kit::Font::boldSystemFont(13));
    EXPECT_EQ(panel.label()->shadowOffset(), QPointF(0, 1));
    EXPECT_FALSE(panel.label()->text().isEmpty());
}
