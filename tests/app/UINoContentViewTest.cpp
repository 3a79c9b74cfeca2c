/*
 * Checks the placeholder view shown when a screen has nothing to list: which picture it picks and
 * where its label goes. The picture depends on the type, the device and the orientation, so the
 * table-driven test sets the shared device and application first and then builds the view. The
 * layout tests compare frames before and after the text, type or orientation changes. The common
 * fixture puts device and orientation back after each test.
 */
#include "ui/UINoContentView.h"

#include <kit/ui/Application.h>
#include <kit/ui/Device.h>
#include <kit/ui/Font.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <memory>

using kit::InterfaceOrientation;
using Profile = kit::Device::Profile;

namespace {

struct PictureCase {
    const char *name;
    Profile profile;
    InterfaceOrientation orientation;
    // A negative value means that setType is not called, which tests the picture of a newly built
    // view.
    int type;
    const char *picture;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// place of the raw bytes of the struct.
void PrintTo(const PictureCase &c, std::ostream *os)
{
    *os << c.name;
}

class NoContentFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        kit::Application::sharedApplication()->setInterfaceOrientation(InterfaceOrientation::Portrait);
        kit::Device::currentDevice().setProfile(Profile::Phone);
    }
};

// Adds the parameters to the common fixture, so these cases restore the shared device and
// orientation as well.
class NoContentPicture : public NoContentFixture, public ::testing::WithParamInterface<PictureCase> { };

} // namespace

TEST_P(NoContentPicture, PicksThePictureForTypeDeviceAndOrientation)
{
    const PictureCase &c = GetParam();
    kit::Device::currentDevice().setProfile(c.profile);
    kit::Application::sharedApplication()->setInterfaceOrientation(c.orientation);
    UINoContentView view(QRectF(0, 0, 320, 367));
    if (c.type >= 0)
        view.setType(c.type);
    EXPECT_EQ(view.getLogoImageName(c.orientation), QString::fromLatin1(c.picture));
    // The picture exists among the application's own and is the one shown.
    const kit::Image expected = kit::Image::named(QString::fromLatin1(c.picture));
    // Two null images could compare equal, so a misspelt or missing picture has to be stopped
    // here.
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(view.imageView()->image().toQImage(), expected.toQImage());
}

// On a phone the orientation makes no difference: a photo in landscape still gives no-foto.png. A
// tablet adds -h for landscape and -v for portrait. Type 1 gets the same video picture as a view
// whose type was never set.
INSTANTIATE_TEST_SUITE_P(Pictures, NoContentPicture,
    ::testing::Values(PictureCase { "NeverSetIsVideo", Profile::Phone, InterfaceOrientation::Portrait, -1, "images.bundle/no-video.png" },
        PictureCase { "News", Profile::Phone, InterfaceOrientation::Portrait, 2, "images.bundle/no-news.png" },
        PictureCase { "PhotoOnPhoneInLandscape", Profile::Phone, InterfaceOrientation::LandscapeLeft, 3, "images.bundle/no-foto.png" },
        PictureCase { "PersonOnRetinaPhone", Profile::PhoneRetina, InterfaceOrientation::Portrait, 4, "images.bundle/no-humn.png" },
        PictureCase { "OtherTypeIsVideo", Profile::Phone, InterfaceOrientation::Portrait, 1, "images.bundle/no-video.png" },
        PictureCase { "PhotoOnTabletInLandscape", Profile::Tablet, InterfaceOrientation::LandscapeRight, 3, "images.bundle/no-foto-h@1x.png" },
        PictureCase { "PhotoOnTabletInPortrait", Profile::Tablet, InterfaceOrientation::Portrait, 3, "images.bundle/no-foto-v@1x.png" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(NoContentFixture, TheLabelSitsBelowThePictureAndGrowsDownwards)
{
    UINoContentView view(QRectF(0, 0, 320, 367));
    kit::Label *label = view.textLabel();
    EXPECT_EQ(label->numberOfLines(), 4);
    EXPECT_EQ(label->textColor(), kit::Color::rgb(103, 111, 122));
    // For a view of 320 by 367 the label starts at 367 * 2 / 3 - 40, about 204.7, and is 320 - 2 *
    // 20 = 280 wide. Its height is 0 until there is text.
    EXPECT_EQ(label->frame(), QRectF(20, 367.0 * 2 / 3 - 40, 280, 0));

    view.setText(QStringLiteral("Nothing here"));
    // Measured with the label's own font and width, so the expected height does not depend on the
    // fonts installed.
    const double oneLine = label->font().heightOfText(QStringLiteral("Nothing here"), 280);
    EXPECT_EQ(label->frame().height(), oneLine);
    const double top = label->frame().y();

    view.setText(QStringLiteral("Nothing here yet. Videos you save from the match pages will be listed in this place."));
    EXPECT_GT(label->frame().height(), oneLine);
    // The top edge must stay put, so longer text extends away from the picture and does not cover
    // it.
    EXPECT_EQ(label->frame().y(), top);
}

TEST_F(NoContentFixture, OnATabletTheLabelSitsFortyPointsLower)
{
    kit::Device::currentDevice().setProfile(Profile::Tablet);
    UINoContentView view(QRectF(0, 0, 768, 911));
    // Two thirds of 911 is about 607.3, and the tablet adds 40 to give 647.3, where a phone would
    // subtract 40.
    EXPECT_EQ(view.textLabel()->frame().y(), 911.0 * 2 / 3 + 40);
}

TEST_F(NoContentFixture, SetTypeKeepsThePictureFrameAndSetOrientationFitsIt)
{
    kit::Device::currentDevice().setProfile(Profile::Tablet);
    UINoContentView view(QRectF(0, 0, 500, 500));
    view.setType(UINoContentView::TypeNews);
    // Choosing a type changes the picture only; the image view still fills the whole 500 by 500
    // view.
    EXPECT_EQ(view.imageView()->frame(), QRectF(0, 0, 500, 500));

    view.setText(QStringLiteral("No news"));
    view.setOrientation(InterfaceOrientation::LandscapeLeft);
    const kit::Image landscape = kit::Image::named(QStringLiteral("images.bundle/no-news-h@1x.png"));
    EXPECT_EQ(view.imageView()->frame().size(), landscape.size());
    // Once the orientation is set, the label is placed by the height of the picture and no longer
    // by that of the view.
    EXPECT_EQ(view.textLabel()->frame().y(), landscape.size().height() * 2 / 3 + 40);
    // The last subview is drawn on top, so the text stays readable where it overlaps the picture.
    EXPECT_EQ(view.subviews().last(), view.textLabel());
}
