// The stadium map: the hybrid map centred on the stadium at a close span
// with its one pin, the hidden tab bar, and the map following a turn.
#include "league/mapKitController.h"
#include "ui/DeviceDetection.h"

#include "support/QtPrinters.h"
#include "support/UIDriver.h"

#include <kit/media/MapView.h>
#include <kit/ui/Device.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/Window.h>

#include <gtest/gtest.h>

namespace {

// Opens the map on a navigation stack in a window, as a pushed screen. The window is declared
// before the driver that is given its address, so it is built first and destroyed last.
class StadiumMap : public ::testing::Test {
protected:
    // The profile outlives the test, so the tablet must not be left behind for the next one.
    void TearDown() override { kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone); }
    std::shared_ptr<mapKitController> open(const kit::LocationCoordinate2D &where)
    {
        root = kit::ViewController::create<kit::ViewController>();
        navigation = kit::ViewController::create<kit::NavigationController>(root);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        auto map = kit::ViewController::create<mapKitController>(where, QStringLiteral("Arnsholm"), QStringLiteral("Quayside Ground"));
        navigation->pushViewController(map, true);
        // Frames and region are read by the tests only after the push has ended. EXPECT is used
        // because the function returns a value.
        EXPECT_TRUE(UIDriver::runUntil([&] { return map->isViewOnScreen(); }));
        EXPECT_TRUE(UIDriver::waitForAnimations());
        return map;
    }

    kit::Window window;
    UIDriver driver { &window };
    std::shared_ptr<kit::ViewController> root;
    std::shared_ptr<kit::NavigationController> navigation;
};

TEST_F(StadiumMap, CentresTheHybridMapOnTheStadiumWithItsPin)
{
    // 0, 0 is a position like any other: zero must not be taken for a missing one. Each pass
    // builds a new stack in the same window.
    for (const kit::LocationCoordinate2D where : { kit::LocationCoordinate2D { 58.2134, -5.1021 }, kit::LocationCoordinate2D { 0, 0 } }) {
        auto map = open(where);
        EXPECT_TRUE(map->hidesBottomBarWhenPushed());
        kit::MapView *view = map->mapView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->mapType(), kit::MapView::MapType::Hybrid);
        EXPECT_EQ(view->frame(), map->view()->bounds());
        EXPECT_EQ(view->region().center.latitude, where.latitude);
        EXPECT_EQ(view->region().center.longitude, where.longitude);
        // 0.005 degrees of latitude are about 550 metres.
        EXPECT_EQ(view->region().span.latitudeDelta, 0.005);
        EXPECT_EQ(view->region().span.longitudeDelta, 0.005);
        ASSERT_EQ(view->annotations().size(), 1);
        EXPECT_EQ(view->annotations().first().coordinate().latitude, where.latitude);
        EXPECT_EQ(view->annotations().first().coordinate().longitude, where.longitude);
        // Tapping the pin shows the club's short name over the stadium's.
        ASSERT_TRUE(driver.tapAt(view->convertRectToView(QRectF(view->pointForCoordinate(where) - QPointF(0, 12), QSizeF(1, 1)), &window).topLeft()));
        // The tap went 12 points above the coordinate's own point, onto the pin. The 1 by 1
        // rectangle merely carries that point through convertRectToView, and its top left corner
        // is what gets tapped.
        ASSERT_EQ(view->selectedAnnotation(), std::optional<int>(0));
        EXPECT_EQ(view->annotations().first().title(), QStringLiteral("Arnsholm"));
        EXPECT_EQ(view->annotations().first().subtitle(), QStringLiteral("Quayside Ground"));
    }
}

TEST_F(StadiumMap, OnATabletTheMapFollowsTheTurnedScreen)
{
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Tablet);
    // The window was made while the device was a phone, so it needs the tablet's size before the
    // map opens.
    window.resizeToScreen();
    auto map = open({ 58.2, -5.1 });
    EXPECT_EQ(map->mapView()->frame().width(), 768);
    ASSERT_TRUE(driver.turnDevice(kit::InterfaceOrientation::LandscapeLeft));
    EXPECT_EQ(map->mapView()->frame().width(), 1024);
    EXPECT_EQ(map->mapView()->frame(), map->view()->bounds());
    // screenBounds has to follow the orientation as well: both widths are 1024 after the turn.
    EXPECT_EQ(map->view()->frame().width(), DeviceDetection::screenBounds().width());
}

} // namespace
