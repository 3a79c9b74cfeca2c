#include "ui/ImageScaling.h"

#include <kit/ui/Device.h>
#include <kit/ui/Screen.h>

#include <QImage>
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct ScaleCase {
    const char *name;
    kit::Device::Profile profile;
    QSize image;   // pixels, at scale 1
    QSizeF box;    // points
    QSize bitmap;  // expected pixels of the result
    QRect covered; // expected opaque area in result pixels
};

class ScaleImage : public ::testing::TestWithParam<ScaleCase> {
protected:
    void TearDown() override { kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone); }
};

// The opaque area of a picture: the bounding box of its non-transparent pixels.
QRect opaqueArea(const QImage &image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace

TEST_P(ScaleImage, FitsToTheHeightThenTheWidthFromTheTopLeft)
{
    const ScaleCase &c = GetParam();
    kit::Device::currentDevice().setProfile(c.profile);
    QImage pixels(c.image, QImage::Format_ARGB32);
    pixels.fill(Qt::red);

    const kit::Image scaled = ImageScaling::scaleImage(kit::Image(pixels, 1.0), c.box);
    EXPECT_EQ(scaled.size(), c.box);
    EXPECT_EQ(scaled.scale(), kit::Screen::scale());
    EXPECT_EQ(scaled.toQImage().size(), c.bitmap);
    EXPECT_EQ(opaqueArea(scaled.toQImage().convertToFormat(QImage::Format_ARGB32)), c.covered);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, ScaleImage,
    ::testing::Values(
        // Smaller than the box both ways: stretched over all of it.
        ScaleCase { "SmallIsStretched", kit::Device::Profile::Phone, { 50, 50 }, { 100, 100 }, { 100, 100 }, { 0, 0, 100, 100 } },
        // Wider: fitted to the width, at the top.
        ScaleCase { "WideFitsTheWidth", kit::Device::Profile::Phone, { 400, 200 }, { 100, 100 }, { 100, 100 }, { 0, 0, 100, 50 } },
        // Taller only: fitted to the height, at the left.
        ScaleCase { "TallFitsTheHeight", kit::Device::Profile::Phone, { 50, 200 }, { 100, 100 }, { 100, 100 }, { 0, 0, 25, 100 } },
        // Taller and wider: the width step wins and the rest is cut off below.
        ScaleCase { "TallAndWideFitsTheWidth", kit::Device::Profile::Phone, { 200, 400 }, { 100, 100 }, { 100, 100 }, { 0, 0, 100, 100 } },
        // A scale-2 screen draws into twice the pixels.
        ScaleCase { "RetinaDoublesThePixels", kit::Device::Profile::PhoneRetina, { 400, 200 }, { 100, 100 }, { 200, 200 }, { 0, 0, 200, 100 } }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ScaleImageSize, SecondStepComputesFromTheImagesOwnSize)
{
    // 200x400 into 100x100: the height step gives 50x100, the width step
    // then 100x200 from the original size, not from 50x100.
    EXPECT_EQ(ImageScaling::drawnSize({ 200, 400 }, { 100, 100 }), QSizeF(100, 200));
}
