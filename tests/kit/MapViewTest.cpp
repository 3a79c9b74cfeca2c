/*
 * Checks a map of fixed size centred on one annotated point: where coordinates land, how clicks
 * change the selection, and what gets painted. With frame and region fixed, the expected pixels
 * can be worked out by hand, and pinHead() gives clicks and colour checks the same target.
 */
#include "kit/media/MapView.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        map.setFrame(QRectF(0, 0, 320, 480));
        map.setMapType(kit::MapView::MapType::Hybrid);
        // Centre first, then span: 0.01 degrees of latitude cover the height of 480 and 0.02 of
        // longitude the width of 320. The centre therefore lands at (160, 240).
        map.setRegion({ { 55.7558, 37.6173 }, { 0.01, 0.02 } });
        map.addAnnotation(kit::MapAnnotation({ 55.7558, 37.6173 }, QStringLiteral("North End"), QStringLiteral("Harbour Park")));
        map.show();
    }
    QPoint pinHead() const
    {
        // The coordinate marks the pin's tip, and y grows downwards, so the head is 21 above it:
        // (160, 240) gives (160, 219).
        const QPointF tip = map.pointForCoordinate(map.annotations().first().coordinate());
        return QPoint(int(tip.x()), int(tip.y()) - 21);
    }
    kit::MapView map;
};

TEST_F(MapViewTest, CoordinatesArePlacedWithinTheRegion)
{
    EXPECT_EQ(map.pointForCoordinate({ 55.7558, 37.6173 }), QPointF(160, 240));
    // Half a span north-east is the top right corner.
    const QPointF corner = map.pointForCoordinate({ 55.7558 + 0.005, 37.6173 + 0.01 });
    // Half the longitude span adds 160 to x and half the latitude span takes 240 from y. The
    // tolerance absorbs floating-point rounding.
    EXPECT_NEAR(corner.x(), 320, 1e-6);
    EXPECT_NEAR(corner.y(), 0, 1e-6);
    EXPECT_EQ(map.regionText(), QStringLiteral("55.75580, 37.61730 (0.01000 x 0.02000)"));
}

TEST_F(MapViewTest, TappingThePinTogglesItsCallout)
{
    EXPECT_FALSE(map.selectedAnnotation());
    QTest::mouseClick(&map, Qt::LeftButton, {}, pinHead());
    ASSERT_TRUE(map.selectedAnnotation());
    EXPECT_EQ(*map.selectedAnnotation(), 0);
    // A click on bare map, far from the pin, is what clears the selection here.
    QTest::mouseClick(&map, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(map.selectedAnnotation());
}

TEST_F(MapViewTest, DrawsThePinOverThePlainBackground)
{
    const QImage picture = map.grab().toImage();
    EXPECT_EQ(picture.pixelColor(300, 20), map.backgroundForMapType());
    const QColor head = picture.pixelColor(pinHead());
    EXPECT_GT(head.red(), 180);
    EXPECT_LT(head.green(), 80);

    // The first picture was taken with nothing selected, so a changed pixel at (160, 190) comes
    // from the selection.
    map.selectAnnotation(0);
    const QImage withCallout = map.grab().toImage();
    // The callout box sits above the pin.
    EXPECT_NE(withCallout.pixelColor(160, 240 - 50), picture.pixelColor(160, 240 - 50));
}

} // namespace
