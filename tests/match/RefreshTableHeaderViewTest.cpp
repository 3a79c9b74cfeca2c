// The pull-to-refresh header on its own: its layout, status texts, the arrow
// toggle and the spinner.
#include "match/RefreshTableHeaderView.h"

#include "support/QtPrinters.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/ActivityIndicatorView.h>
#include <kit/ui/Animation.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QtMath>

#include <gtest/gtest.h>

namespace {

// Builds one header view with no table round it and reads its subviews, flags and painted pixels
// directly. The fixture makes a fresh header for each test, so a flip or a status set in one can't
// leak into the next. Expected texts go through this helper, so they follow the strings table and
// not a fixed wording. The animated flip also touches the global animation switch, which it puts
// back.
QString text(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

const char *const pullKey = "NSLocalizedStringRefreshTableHeaderViewPullToRefresh";
const char *const restKey = "NSLocalizedStringRefreshTableReleaseToRefresh";
const char *const loadingKey = "NSLocalizedStringRefreshTableLoading";

class RefreshHeader : public testing::Test {
protected:
    // As the board makes it: as high as its view, above the table's content.
    RefreshTableHeaderView header { QRectF(0, -416, 320, 416) };
};

TEST_F(RefreshHeader, StartsAtRestWithTheArrowHalfTurnedAboveTheBottomEdge)
{
    // The y values follow from the height of 416: the label starts 48 points above the bottom edge
    // (416 - 48 = 368) and the arrow 65 above it (351), so a pull uncovers them from below.
    EXPECT_EQ(header.statusLabel()->frame(), QRectF(20, 368, 280, 20));
    EXPECT_EQ(header.statusLabel()->text(), text(restKey));
    EXPECT_EQ(header.statusLabel()->font(), kit::Font::boldSystemFont(13));
    EXPECT_EQ(header.statusLabel()->textAlignment(), kit::TextAlignment::Center);
    EXPECT_EQ(header.statusLabel()->textColor(), kit::Color::rgb(120, 129, 146));
    EXPECT_EQ(header.statusLabel()->shadowColor(), kit::Color::white(1.0, 0.35));
    EXPECT_EQ(header.statusLabel()->shadowOffset(), QPointF(1, 1));
    EXPECT_EQ(header.statusLabel()->backgroundColor(), kit::Color::rgb(226, 231, 237));
    EXPECT_EQ(header.arrowImage()->frame(), QRectF(25, 351, 30, 55));
    EXPECT_EQ(header.arrowImage()->contentMode(), kit::ContentMode::ScaleAspectFit);
    const kit::Image arrow = kit::Image::named(QStringLiteral("images.bundle/nudge-arrow.png"));
    // Two null images would compare equal, so a missing picture has to fail here.
    ASSERT_FALSE(arrow.isNull());
    EXPECT_EQ(header.arrowImage()->image().toQImage(), arrow.toQImage());
    EXPECT_DOUBLE_EQ(header.arrowImage()->rotation(), M_PI);
    EXPECT_FALSE(header.arrowImage()->isHidden());
    EXPECT_EQ(header.activityView()->frame(), QRectF(25, 368, 20, 20));
    EXPECT_EQ(header.activityView()->style(), kit::ActivityIndicatorView::Style::Gray);
    EXPECT_TRUE(header.activityView()->isHidden());
    EXPECT_FALSE(header.isFlipped());
    EXPECT_EQ(header.backgroundColor(), kit::Color::rgb(226, 231, 237));
}

TEST_F(RefreshHeader, EveryStatusTextIsInTheStringsTable)
{
    for (const char *key : { pullKey, restKey, loadingKey, "NSLocalizedStringChatLoadMore" })
        EXPECT_NE(text(key), QString::fromLatin1(key)) << key;
}

TEST_F(RefreshHeader, SetStatusChoosesTheTextAndIgnoresUnknownValues)
{
    const struct { int status; const char *key; } cases[] = {
        { 0, pullKey }, { 2, loadingKey }, { 3, loadingKey }, { -1, loadingKey }, { 1, restKey }, { 7, restKey },
    };
    // One header goes through the cases in order: -1 and 7 expect the text that 3 and 1 left
    // behind, so the cases can't be shuffled.
    for (const auto &c : cases) {
        header.setStatus(c.status);
        EXPECT_EQ(header.statusLabel()->text(), text(c.key)) << c.status;
    }
}

TEST_F(RefreshHeader, FlipIsAToggleBetweenTheDrawnDirectionAndHalfATurn)
{
    header.flipImageAnimated(false);
    EXPECT_TRUE(header.isFlipped());
    // A full turn and not 0, though both look alike: the arrow goes on from half a turn, which
    // lets the animated test look for a value below 2 * M_PI.
    EXPECT_DOUBLE_EQ(header.arrowImage()->rotation(), 2 * M_PI);
    header.flipImageAnimated(false);
    EXPECT_FALSE(header.isFlipped());
    EXPECT_DOUBLE_EQ(header.arrowImage()->rotation(), M_PI);
}

TEST_F(RefreshHeader, AnAnimatedFlipTurnsTheArrowOverTime)
{
    const bool wasEnabled = kit::Animation::enabled();
    kit::Animation::setEnabled(true);
    header.flipImageAnimated(true);
    // The flag turns at once; the arrow is on its way.
    EXPECT_TRUE(header.isFlipped());
    EXPECT_LT(header.arrowImage()->rotation(), 2 * M_PI);
    const bool arrived = QTest::qWaitFor([&] { return qFuzzyCompare(header.arrowImage()->rotation(), 2 * M_PI); }, 2000);
    // Restored before the last check, and with no fatal assertion since the switch was set, so
    // later tests find it as it was.
    kit::Animation::setEnabled(wasEnabled);
    EXPECT_TRUE(arrived);
}

TEST_F(RefreshHeader, SpinnerOnShowsLoadingAndOffKeepsTheTextUntilTheNextStatus)
{
    header.toggleActivityView(true);
    EXPECT_TRUE(header.activityView()->isAnimating());
    EXPECT_FALSE(header.activityView()->isHidden());
    EXPECT_TRUE(header.arrowImage()->isHidden());
    EXPECT_EQ(header.statusLabel()->text(), text(loadingKey));

    // Switching off brings the arrow back but leaves the text, so a caller has to send a status
    // afterwards.
    header.toggleActivityView(false);
    EXPECT_FALSE(header.activityView()->isAnimating());
    EXPECT_TRUE(header.activityView()->isHidden());
    EXPECT_FALSE(header.arrowImage()->isHidden());
    EXPECT_EQ(header.statusLabel()->text(), text(loadingKey));
    header.setStatus(1);
    EXPECT_EQ(header.statusLabel()->text(), text(restKey));
}

TEST_F(RefreshHeader, DrawsALineAlongTheBottomEdge)
{
    QImage image(320, 416, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    header.render(&image);
    // Row 415 is the last of 416. Two rows further up the plain background must show again, so the
    // line is at most two pixels thick. An unpainted pixel would read as black, since QColor drops
    // the alpha of a QRgb.
    EXPECT_EQ(QColor(image.pixel(300, 415)), QColor(160, 173, 183));
    EXPECT_EQ(QColor(image.pixel(300, 413)), QColor(226, 231, 237));
}

} // namespace
