/*
 * Checks that the loading panel places and styles its spinner and label from the frame it is built
 * with.
 */
#include "ui/loaderView.h"

#include <kit/ui/ActivityIndicatorView.h>
#include <kit/ui/Font.h>
#include <kit/ui/Label.h>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(loaderView, PlacesSpinnerAndLabelFromTheFrame)
{
    loaderView panel(QRectF(0, 0, 320, 400));
    EXPECT_EQ(panel.backgroundColor(), kit::Color::rgb(215, 215, 215, 215.0 / 255.0));
    // The middle of 320 by 400 is (160, 200), which puts the spinner at (124, 144); the label's
    // corner follows from that point, at (139, 136).
    EXPECT_EQ(panel.activity()->center(), QPointF(160 - 36, 200 - 56));
    EXPECT_TRUE(panel.activity()->isAnimating());
    EXPECT_FALSE(panel.activity()->hidesWhenStopped());
    EXPECT_EQ(panel.label()->frame(), QRectF(124 + 15, 144 - 8, 200, 13));
    EXPECT_EQ(panel.label()->font(), kit::Font::boldSystemFont(13));
    EXPECT_EQ(panel.label()->shadowOffset(), QPointF(0, 1));
    EXPECT_FALSE(panel.label()->text().isEmpty());
}
