// The anthem player: its layout per device, the time text, and a real
// anthem streamed from the sample server (with no sound card needed).
#include "media/iPhoneStreamingPlayerViewController.h"

#include "KaldoServer.h"
#include "TrickleServer.h"
#include "support/LogCapture.h"
#include "support/QtPrinters.h"
#include "support/ServerFixture.h"
#include "support/UIDriver.h"

#include <kit/foundation/Strings.h>
#include <kit/media/AudioStreamPlayer.h>
#include <kit/media/RemoteControlCenter.h>
#include <kit/media/WebView.h>
#include <kit/ui/Button.h>
#include <kit/ui/Device.h>
#include <kit/ui/Label.h>
#include <kit/ui/NavigationBar.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/Slider.h>
#include <kit/ui/Window.h>

#include <QtEndian>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// The seconds value is also the case's test name, through the lambda in the instantiation below.
// Two cases can't share a value, and a negative one would put a minus sign in the name, which
// gtest refuses.
struct TimeCase {
    int seconds;
    const char *text;
    // The case's name in test output instead of its bytes.
    friend void PrintTo(const TimeCase &c, std::ostream *os) { *os << c.seconds; }
};

class AnthemTime : public testing::TestWithParam<TimeCase> { };

TEST_P(AnthemTime, ReadsMinutesAndTwoDigitSeconds)
{
    EXPECT_EQ(iPhoneStreamingPlayerViewController::getTimeStringFromSeconds(GetParam().seconds), QString::fromLatin1(GetParam().text));
}

// The values sit on the edges of the format: 9 and 10 cross from a padded to a full second digit,
// 59 and 61 cross into the next minute. For 61 the text is one minute and a rest of 1, padded to
// 1:01. 600 shows that the minutes may grow to two digits.
INSTANTIATE_TEST_SUITE_P(Seconds, AnthemTime,
    testing::Values(TimeCase { 0, "0:00" }, TimeCase { 9, "0:09" }, TimeCase { 10, "0:10" }, TimeCase { 59, "0:59" }, TimeCase { 61, "1:01" },
        TimeCase { 65, "1:05" }, TimeCase { 600, "10:00" }),
    [](const auto &info) { return std::to_string(info.param.seconds); });

struct LayoutCase {
    const char *name;
    kit::Device::Profile profile;
    // Each rectangle is x, y, width and height, in the order QRectF takes them.
    QRectF slider, playPause, time, volume, lyrics;
    // The case's name in test output instead of its bytes.
    friend void PrintTo(const LayoutCase &c, std::ostream *os) { *os << c.name; }
};

class AnthemLayout : public testing::TestWithParam<LayoutCase> { };

TEST_P(AnthemLayout, PlacesTheControlsForTheDevice)
{
    // The profile is set before the controller is made and its view loaded, since the frames
    // checked below differ per device.
    kit::Device::currentDevice().setProfile(GetParam().profile);
    auto player = kit::ViewController::create<iPhoneStreamingPlayerViewController>(QStringLiteral("http://h/a.wav"), QStringLiteral("<p>Lyrics</p>"));
    // Called for its effect: the view and its controls are there afterwards, with no window
    // involved.
    player->view();

    EXPECT_EQ(player->progressSlider()->frame(), GetParam().slider);
    EXPECT_EQ(player->button()->frame(), GetParam().playPause);
    EXPECT_EQ(player->timeLabel()->frame(), GetParam().time);
    EXPECT_EQ(player->volumeSlider()->frame(), GetParam().volume);
    EXPECT_EQ(player->webView()->frame(), GetParam().lyrics);
    // The slider runs to 100, so its value reads as a percentage of the anthem. The seek tests
    // below rely on this when they set 50 for half-way.
    EXPECT_DOUBLE_EQ(player->progressSlider()->maximumValue(), 100.0);
    EXPECT_TRUE(player->buttonShowsPlayPicture());
    EXPECT_EQ(player->title(), kit::Strings::localized(QStringLiteral("NSLocalizedStringHymn")));
    // Building the screen creates no stream player, though the link is already known. That waits
    // for the play button.
    EXPECT_EQ(player->streamer(), nullptr);
}

// The tablet figures written as subtractions count from a height of 1024: the volume slider starts
// at 1024 - 137 = 887, and the lyrics are 1024 - 329 = 695 high.
INSTANTIATE_TEST_SUITE_P(Devices, AnthemLayout,
    testing::Values(LayoutCase { "Phone", kit::Device::Profile::Phone, { 25, 12, 270, 32 }, { 150, 328, 30, 32 }, { 0, 280, 320, 20 },
                        { 25, 380, 270, 40 }, { 0, 55, 320, 265 } },
        LayoutCase { "Tablet", kit::Device::Profile::Tablet, { 30, 35, 497, 32 }, { 619, 26, 54, 55 }, { 0, 800, 768, 20 },
            { 30, 1024 - 137, 708, 40 }, { 0, 140, 768, 1024 - 329 } }),
    [](const auto &info) { return std::string(info.param.name); });

// Puts the player on top of a plain root screen in a real window, so that tests can tap it and
// also pop it. The members are destroyed from last to first: the screens go before the window, and
// the sample server outlives them all.
class AnthemPlayer : public testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a server
    // that didn't start.
    void SetUp() override { ASSERT_TRUE(sample.start()) << sample.errorString().toStdString(); }
    void open(const QString &link)
    {
        root = kit::ViewController::create<kit::ViewController>();
        navigation = kit::ViewController::create<kit::NavigationController>(root);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        player = kit::ViewController::create<iPhoneStreamingPlayerViewController>(link, QStringLiteral("<p>Stand up</p>"));
        navigation->pushViewController(player, false);
    }
    QString anthem() const { return sample.baseUrl() + QStringLiteral("/media/anthems/arnsholm.wav"); }
    bool press() { return driver.tap(player->button()); }

    KaldoServer sample;
    kit::Window window;
    // Keeps the window's address, so the window has to be declared above it.
    UIDriver driver { &window };
    std::shared_ptr<kit::ViewController> root;
    std::shared_ptr<kit::NavigationController> navigation;
    std::shared_ptr<iPhoneStreamingPlayerViewController> player;
};

TEST_F(AnthemPlayer, PlayPausePlayResumesTheSameStream)
{
    open(anthem());
    ASSERT_TRUE(press());
    // The stream player exists as soon as the tap returns, but sound starts later, from the event
    // loop. That is why the pointer is checked at once and the playing state is waited for.
    ASSERT_NE(player->streamer(), nullptr);
    kit::AudioStreamPlayer *stream = player->streamer();
    ASSERT_TRUE(UIDriver::runUntil([&] { return stream->isPlaying(); }, 60000));
    EXPECT_FALSE(player->buttonShowsPlayPicture());

    // Once the stream's length is known the time text and the slider follow it.
    ASSERT_TRUE(UIDriver::runUntil([&] { return !player->timeLabel()->text().isEmpty(); }, 60000));
    // Looks for the six-second total anywhere in the text, so the check doesn't depend on what
    // else the label shows at that moment.
    EXPECT_TRUE(player->timeLabel()->text().contains(QStringLiteral("0:06"))) << player->timeLabel()->text().toStdString();
    EXPECT_TRUE(player->progressSlider()->isEnabled());

    ASSERT_TRUE(press());
    ASSERT_TRUE(UIDriver::runUntil([&] { return stream->isPaused(); }, 60000));
    EXPECT_TRUE(player->buttonShowsPlayPicture());

    ASSERT_TRUE(press());
    // The same pointer means the second play resumed the paused stream instead of building a new
    // one.
    EXPECT_EQ(player->streamer(), stream);
    ASSERT_TRUE(UIDriver::runUntil([&] { return stream->isPlaying(); }, 60000));
    EXPECT_FALSE(player->buttonShowsPlayPicture());
}

TEST_F(AnthemPlayer, TheMediaKeyTogglesPlayAndPause)
{
    open(anthem());
    ASSERT_TRUE(press());
    kit::AudioStreamPlayer *stream = player->streamer();
    ASSERT_TRUE(UIDriver::runUntil([&] { return stream->isPlaying(); }, 60000));
    // Checked first so that a failed delivery below can't be mistaken for a toggle that does
    // nothing. Leaving the screen ends this state again, as a later test shows.
    ASSERT_TRUE(kit::RemoteControlCenter::shared().isReceiving());

    ASSERT_TRUE(kit::RemoteControlCenter::shared().deliver(kit::RemoteControlEvent::TogglePlayPause));
    ASSERT_TRUE(UIDriver::runUntil([&] { return stream->isPaused(); }, 60000));
    ASSERT_TRUE(kit::RemoteControlCenter::shared().deliver(kit::RemoteControlEvent::TogglePlayPause));
    ASSERT_TRUE(UIDriver::runUntil([&] { return stream->isPlaying(); }, 60000));
}

// Lives outside the test because a Qt message handler is a plain function and can't capture a
// local list.
QStringList loggedLines;

void keepLogLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    loggedLines << message;
}

TEST_F(AnthemPlayer, TheTrackKeysAreLoggedAndLeaveTheAnthemPlaying)
{
    open(anthem());
    ASSERT_TRUE(press());
    kit::AudioStreamPlayer *stream = player->streamer();
    ASSERT_TRUE(UIDriver::runUntil([&] { return stream->isPlaying(); }, 60000));

    loggedLines.clear();
    // The handler is global to the process, so the previous one is kept and put back before the
    // first assertion. A failing ASSERT returns from the test at once, and would otherwise leave
    // keepLogLine installed for the tests that follow. For the same reason the three results go
    // into variables first.
    const QtMessageHandler previous = qInstallMessageHandler(keepLogLine);
    const bool next = kit::RemoteControlCenter::shared().deliver(kit::RemoteControlEvent::NextTrack);
    const bool prev = kit::RemoteControlCenter::shared().deliver(kit::RemoteControlEvent::PreviousTrack);
    const bool toggle = kit::RemoteControlCenter::shared().deliver(kit::RemoteControlEvent::TogglePlayPause);
    qInstallMessageHandler(previous);

    ASSERT_TRUE(next && prev && toggle);
    EXPECT_EQ(player->streamer(), stream);
    // contains() on a string list compares whole lines and minds the case, so the logged message
    // must be exactly this word.
    EXPECT_TRUE(loggedLines.contains(QStringLiteral("Next")));
    EXPECT_TRUE(loggedLines.contains(QStringLiteral("prev")));
    EXPECT_TRUE(loggedLines.contains(QStringLiteral("Play Pause")));
    // Only the play/pause key acted: the anthem pauses rather than restarting.
    ASSERT_TRUE(UIDriver::runUntil([&] { return stream->isPaused(); }, 60000));
}

TEST_F(AnthemPlayer, LeavingTheScreenStopsTheAnthemAndTheNextShowStartsAgain)
{
    open(anthem());
    EXPECT_EQ(navigation->navigationBar()->tintColor(), kit::Color::blackColor());
    ASSERT_TRUE(press());
    ASSERT_TRUE(UIDriver::runUntil([&] { return player->streamer()->isPlaying(); }, 60000));

    // The fixture still holds the controller after the pop, so its state can be read. The stream
    // player, the button picture and the key reception are checked without running the event loop:
    // they must have changed by the time the pop returns.
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(player->streamer(), nullptr);
    EXPECT_TRUE(player->buttonShowsPlayPicture());
    EXPECT_FALSE(kit::RemoteControlCenter::shared().isReceiving());
    // The progress timer notices the view has gone and stops itself.
    EXPECT_TRUE(UIDriver::runUntil([&] { return !player->isProgressTimerRunning(); }, 60000));
}

TEST_F(AnthemPlayer, TheProgressTimerStopsItselfOnceTheScreenIsNoLongerShown)
{
    open(anthem());
    // The timer runs from the moment the screen is shown, before any play.
    ASSERT_TRUE(player->isProgressTimerRunning());
    // Never played: no stream player to destroy, so only the timer's own check ends it.
    navigation->popViewControllerAnimated(false);
    // The pop itself doesn't stop the timer. It is still running here and ends on a later turn of
    // the event loop, which the next line waits for.
    EXPECT_TRUE(player->isProgressTimerRunning());
    EXPECT_TRUE(UIDriver::runUntil([&] { return !player->isProgressTimerRunning(); }, 60000));
}

TEST_F(AnthemPlayer, AFailedStreamCanBePlayedAgain)
{
    ServerFixture broken;
    broken->setReply("/anthem.wav", ScriptedReply { .status = 404 });
    open(broken.directUrl(QStringLiteral("/anthem.wav")));
    ASSERT_TRUE(press());
    // Waits for the play picture as well as the idle stream, so that the next press means play.
    ASSERT_TRUE(UIDriver::runUntil([&] { return player->streamer()->isIdle() && player->buttonShowsPlayPicture(); }, 60000));
    // Taken after the failure and compared with "greater than", so it doesn't matter how many
    // requests one attempt makes.
    const int requests = broken->requestCount();

    // A new stream player asks the server again.
    ASSERT_TRUE(press());
    ASSERT_TRUE(UIDriver::runUntil([&] { return broken->requestCount() > requests; }, 60000));
}

TEST_F(AnthemPlayer, TheSliderSeeksOnceTheLengthIsKnown)
{
    open(anthem());
    // No stream player and no length yet: moving the slider does nothing.
    player->progressSlider()->setValue(50);
    player->sliderMoved(player->progressSlider());
    EXPECT_EQ(player->streamer(), nullptr);

    ASSERT_TRUE(press());
    kit::AudioStreamPlayer *stream = player->streamer();
    // A seek needs a known length, as the slider's percentage is turned into a time by it.
    ASSERT_TRUE(UIDriver::runUntil([&] { return stream->isPlaying() && stream->duration() > 0; }, 60000));
    player->progressSlider()->setValue(50);
    player->sliderMoved(player->progressSlider());
    // Half of about 6 seconds is 3, while the limit here is about 2.7. That leaves room for a seek
    // that lands slightly early.
    ASSERT_TRUE(UIDriver::runUntil([&] { return stream->progress() >= 0.45 * stream->duration(); }, 60000));
    EXPECT_TRUE(player->isProgressTimerRunning());
}

// A live stream: a sound file whose header gives no length, sent without
// a length, so the player learns no total while it plays.
QByteArray streamWithoutLength(int seconds)
{
    // With one channel of 16-bit samples this makes 16000 bytes a second, the figure the test
    // below uses for its first part.
    const int rate = 8000;
    QByteArray data;
    // WAVE numbers are little-endian, so the bytes are laid out explicitly and come out the same
    // on any host.
    const auto put32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); data.append(b, 4); };
    const auto put16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); data.append(b, 2); };
    data.append("RIFF");
    put32(0);
    data.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    data.append("data");
    put32(0);
    // A square wave: the sign flips every 20 samples, so samples 0 to 19 are -4000 and 20 to 39
    // are 4000. One period is 40 samples, or 200 Hz at this rate.
    for (int i = 0; i < rate * seconds; ++i)
        put16(quint16(qint16((i / 20) % 2 ? 4000 : -4000)));
    return data;
}

TEST_F(AnthemPlayer, TheSliderDoesNotSeekAStreamOfUnknownLength)
{
    TrickleServer live;
    // The body is a 44-byte header and 320000 bytes of sound. A first part of 320000 bytes leaves
    // the last 44 held back, so there is plenty to play while the reply stays open.
    live.serve(QStringLiteral("/live.wav"),
        TrickleServer::File { .body = streamWithoutLength(20), .announceLength = false, .held = true, .firstPart = 20 * 16000 });
    open(live.url(QStringLiteral("/live.wav")));
    ASSERT_TRUE(press());
    kit::AudioStreamPlayer *stream = player->streamer();
    ASSERT_TRUE(UIDriver::runUntil([&] { return stream->isPlaying() && stream->progress() > 0; }, 60000));
    // Zero and negative both count as unknown here.
    ASSERT_LE(stream->duration(), 0);
    // Started right before the slider moves, so lines logged while the stream was starting don't
    // count.
    LogCapture log;
    player->progressSlider()->setValue(50);
    player->sliderMoved(player->progressSlider());
    // Half of an unknown total is nowhere: the stream is not asked to seek.
    EXPECT_EQ(log.linesContaining(QStringLiteral("seekToTime")), QStringList());
    EXPECT_TRUE(stream->isPlaying());
    live.release(QStringLiteral("/live.wav"));
}

} // namespace
