/*
 * Checks what DeviceDetection answers for six pairings of device profile and interface
 * orientation. Each table row holds one pairing with its expected answers; the fixture puts the
 * simulated device and application into that state, and a single test body compares every answer
 * with the row. Device and application are shared objects, so the fixture returns them to an
 * upright phone afterwards.
 */
#include "ui/DeviceDetection.h"

#include <kit/ui/Application.h>
#include <kit/ui/Device.h>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using kit::InterfaceOrientation;
using Profile = kit::Device::Profile;

namespace {

struct DeviceCase {
    const char *name;
    Profile profile;
    InterfaceOrientation orientation;
    bool pad;
    const char *postfix;
    // Differs from postfix only in the retina row: "@2x" there, but empty here. Tablets keep "@1x"
    // in both.
    const char *postfixIgnoringRetina;
    QSizeF bounds;
    double keyboard;
    double navigationBar;
    bool rotates;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DeviceCase. Failures then show the row's name.
void PrintTo(const DeviceCase &c, std::ostream *os)
{
    *os << c.name;
}

class DeviceDetectionCase : public ::testing::TestWithParam<DeviceCase> {
protected:
    void SetUp() override
    {
        kit::Device::currentDevice().setProfile(GetParam().profile);
        kit::Application::sharedApplication()->setInterfaceOrientation(GetParam().orientation);
    }
    void TearDown() override
    {
        // Without this reset the last row's state would leak into later tests of the same process.
        kit::Application::sharedApplication()->setInterfaceOrientation(InterfaceOrientation::Portrait);
        kit::Device::currentDevice().setProfile(Profile::Phone);
    }
};

} // namespace

TEST_P(DeviceDetectionCase, AnswersForTheDeviceAndOrientation)
{
    const DeviceCase &c = GetParam();
    EXPECT_EQ(DeviceDetection::isPad(), c.pad);
    EXPECT_EQ(DeviceDetection::getImagePostfix(), QString::fromLatin1(c.postfix));
    EXPECT_EQ(DeviceDetection::getImagePostfixIgnoringRetina(), QString::fromLatin1(c.postfixIgnoringRetina));
    EXPECT_EQ(DeviceDetection::interfaceOrientation(), c.orientation);
    // The bounds turn with the interface: a phone gives 320x480 upright and 480x320 in landscape.
    EXPECT_EQ(DeviceDetection::screenBounds(), QRectF(QPointF(0, 0), c.bounds));
    EXPECT_EQ(DeviceDetection::keyboardHeight(), c.keyboard);
    EXPECT_EQ(DeviceDetection::navigationBarHeight(), c.navigationBar);
    // Each row asks about its own orientation, and only the Portrait rows expect true.
    EXPECT_EQ(DeviceDetection::shouldAutorotate(c.orientation), c.rotates);
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceDetectionCase,
    ::testing::Values(
        DeviceCase { "PhonePortrait", Profile::Phone, InterfaceOrientation::Portrait, false, "", "", { 320, 480 }, 216, 44, true },
        DeviceCase { "PhoneLandscape", Profile::Phone, InterfaceOrientation::LandscapeLeft, false, "", "", { 480, 320 }, 162, 32, false },
        DeviceCase { "PhoneUpsideDown", Profile::Phone, InterfaceOrientation::PortraitUpsideDown, false, "", "", { 320, 480 }, 216, 44, false },
        DeviceCase { "RetinaPortrait", Profile::PhoneRetina, InterfaceOrientation::Portrait, false, "@2x", "", { 320, 480 }, 216, 44, true },
        DeviceCase { "TabletPortrait", Profile::Tablet, InterfaceOrientation::Portrait, true, "@1x", "@1x", { 768, 1024 }, 264, 44, true },
        DeviceCase { "TabletLandscape", Profile::Tablet, InterfaceOrientation::LandscapeRight, true, "@1x", "@1x", { 1024, 768 }, 352, 32, true }),
    [](const auto &info) { return std::string(info.param.name); });
