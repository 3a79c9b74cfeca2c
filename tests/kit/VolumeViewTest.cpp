/*
 * Checks that the view's slider sets one shared volume, followed by players made before and after
 * the change.
 */
#include "kit/media/AudioStreamPlayer.h"
#include "kit/media/SystemVolume.h"
#include "kit/media/VolumeView.h"

#include <QSlider>
#include <gtest/gtest.h>

TEST(VolumeView, SliderDrivesEveryPlayersOutput)
{
    kit::VolumeView view(QRectF(25, 380, 270, 40));
    view.sizeToFit();
    EXPECT_EQ(view.frame(), QRectF(25, 380, 270, 23));
    kit::AudioStreamPlayer player(QUrl(QStringLiteral("http://127.0.0.1:1/anthem.mp3")));
    auto *slider = view.findChild<QSlider *>();
    ASSERT_NE(slider, nullptr);
    slider->setValue(25);
    EXPECT_DOUBLE_EQ(kit::SystemVolume::shared().volume(), 0.25);
    EXPECT_DOUBLE_EQ(player.outputVolume(), 0.25);

    kit::AudioStreamPlayer later(QUrl(QStringLiteral("http://127.0.0.1:1/other.mp3")));
    EXPECT_DOUBLE_EQ(later.outputVolume(), 0.25);
    // The slider counts in hundredths, so 25 gave 0.25 above; 2.0 would be 200, but the slider
    // must stop at 100.
    kit::SystemVolume::shared().setVolume(2.0);
    EXPECT_EQ(slider->value(), 100);
}
