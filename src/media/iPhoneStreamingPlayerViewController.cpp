/*
 * Streams one audio address and keeps the play button, the time text and the seek slider in step
 * with the stream player. The button's picture doubles as the play/pause state: a press reads it
 * to choose between starting and pausing, and player notifications set it again. A 0.1-second
 * timer copies the player's position to the slider and the text, while a moved slider sends a seek
 * back. The player is made on a press of play, replaced on a later press once it is idle, and
 * destroyed when the screen disappears.
 */
#include "media/iPhoneStreamingPlayerViewController.h"

#include "ui/DeviceDetection.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/NotificationCenter.h>
#include <kit/foundation/PercentEncoding.h>
#include <kit/foundation/Strings.h>
#include <kit/foundation/Timer.h>
#include <kit/media/AudioStreamPlayer.h>
#include <kit/media/RemoteControlCenter.h>
#include <kit/media/VolumeView.h>
#include <kit/media/WebView.h>
#include <kit/ui/Button.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>
#include <kit/ui/NavigationBar.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/Slider.h>

namespace {

kit::Image picture(const QString &name)
{
    const QString postfix = DeviceDetection::isPad() ? QStringLiteral("@1x") : QString();
    return kit::Image::named(QStringLiteral("images.bundle/%1%2.png").arg(name, postfix));
}

// Filled by position in layoutForDevice(), so the order of the members must match the order of the
// braces there.
struct Layout {
    QRectF slider, prev, playPause, next, time, volume, lyrics;
    double timeFontSize;
};

// The phone frames are fixed numbers for a 320-point width. Some pad frames follow the screen's
// bounds, so the result must be fetched again after a turn.
Layout layoutForDevice()
{
    const QRectF bounds = DeviceDetection::screenBounds();
    const double W = bounds.width();
    const double H = bounds.height();
    // On a 768 x 1024 screen the volume frame is { 30, 887, 708, 40 } and the lyrics get a height
    // of 1024 - 329 = 695.
    if (DeviceDetection::isPad())
        return { { 30, 35, 497, 32 }, { 557, 32, 42, 44 }, { 619, 26, 54, 55 }, { 694, 32, 42, 44 }, { 0, 800, W, 20 },
            { 30, H - 137, W - 60, 40 }, { 0, 140, W, H - 329 }, 20 };
    return { { 25, 12, 270, 32 }, { 62, 329, 30, 30 }, { 150, 328, 30, 32 }, { 228, 329, 30, 30 }, { 0, 280, 320, 20 },
        { 25, 380, 270, 40 }, { 0, 55, 320, 265 }, 18 };
}

// Compares identity, not pixels: copies of one QImage share a cache key, while the same file
// decoded twice gives two different keys.
bool samePicture(const kit::Image &a, const kit::Image &b)
{
    return a.toQImage().cacheKey() == b.toQImage().cacheKey();
}

} // namespace

// The pictures are loaded once and kept, because buttonShowsPlayPicture() recognises the play
// picture by its identity. Nothing is streamed until play is pressed.
iPhoneStreamingPlayerViewController::iPhoneStreamingPlayerViewController(const QString &urlString, const QString &hymnText)
    : m_url(urlString)
    , m_hymnText(hymnText)
    , m_buttonPlayStateImage(picture(QStringLiteral("player-button-play")))
    , m_buttonPauseStateImage(picture(QStringLiteral("player-button-pause")))
    , m_prevImage(picture(QStringLiteral("player-button-left")))
    , m_nextImage(picture(QStringLiteral("player-button-right")))
{
    setHidesBottomBarWhenPushed(true);
    setTitle(kit::Strings::localized(QStringLiteral("NSLocalizedStringHymn")));
}

iPhoneStreamingPlayerViewController::~iPhoneStreamingPlayerViewController()
{
    kit::RemoteControlCenter::shared().endReceivingRemoteControlEvents();
    destroyStreamer();
    // Needed besides destroyStreamer(), which returns early when there is no player, although
    // viewDidAppear() may have started the timer.
    stopProgressTimer();
    if (m_webView)
        m_webView->setDelegate(nullptr);
}

kit::Image iPhoneStreamingPlayerViewController::backgroundPicture() const
{
    if (!DeviceDetection::isPad())
        return kit::Image::named(QStringLiteral("images.bundle/background-audio.png"));
    const bool landscape = DeviceDetection::isLandscape(DeviceDetection::interfaceOrientation());
    return kit::Image::named(QStringLiteral("images.bundle/background-audio%1@1x.png").arg(landscape ? QStringLiteral("-h") : QStringLiteral("-v")));
}

void iPhoneStreamingPlayerViewController::loadView()
{
    const Layout layout = layoutForDevice();
    auto *root = new kit::View(DeviceDetection::screenBounds());
    root->setBackgroundColor(kit::Color::whiteColor());
    setView(root);

    // Added first, so that the controls added later are drawn above it.
    m_backgroundImage = new kit::ImageView(backgroundPicture());
    root->addSubview(m_backgroundImage);
    if (!DeviceDetection::isPad())
        root->addSubview(new kit::ImageView(kit::Image::named(QStringLiteral("images.bundle/top-bar.png"))));

    // The three buttons share one handler, which tells them apart by their tag.
    const auto makeButton = [this](const QRectF &frame, const kit::Image &image, int tag) {
        auto *button = new kit::Button(kit::Button::Type::Custom, frame);
        button->setImage(image);
        button->setShowsTouchWhenHighlighted(true);
        button->setTag(tag);
        button->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control *sender) { buttonPressed(static_cast<kit::Button *>(sender)); });
        return button;
    };
    m_button = makeButton(layout.playPause, m_buttonPlayStateImage, PlayPauseTag);
    m_prevSong = makeButton(layout.prev, m_prevImage, PrevSongTag);
    m_nextSong = makeButton(layout.next, m_nextImage, NextSongTag);
    root->addSubview(m_button);
    root->addSubview(m_prevSong);
    root->addSubview(m_nextSong);

    // A plain container holds the frame from the layout, so the volume view inside can size itself
    // without losing that frame.
    m_volumeSlider = new kit::View(layout.volume);
    root->addSubview(m_volumeSlider);
    m_volumeView = new kit::VolumeView(m_volumeSlider->bounds());
    m_volumeSlider->addSubview(m_volumeView);
    m_volumeView->sizeToFit();

    m_timeLabel = new kit::Label(layout.time);
    m_timeLabel->setTextAlignment(kit::TextAlignment::Center);
    m_timeLabel->setTextColor(kit::Color::grayColor());
    m_timeLabel->setBackgroundColor(kit::Color::clear());
    m_timeLabel->setFont(kit::Font::fontWithName(QStringLiteral("Arial"), layout.timeFontSize));
    root->addSubview(m_timeLabel);

    m_progressSlider = new kit::Slider(layout.slider);
    // The slider runs in percent of the total time; updateProgress() and sliderMoved() convert
    // from and to seconds.
    m_progressSlider->setMinimumValue(0);
    m_progressSlider->setMaximumValue(100);
    m_progressSlider->addAction(kit::ControlEvent::ValueChanged, [this](kit::Control *sender) { sliderMoved(static_cast<kit::Slider *>(sender)); });
    root->addSubview(m_progressSlider);

    m_webView = new kit::WebView(layout.lyrics);
    m_webView->setOpaque(false);
    root->addSubview(m_webView);
    m_webView->loadHTMLString(m_hymnText, QUrl());

    setButtonImage(m_buttonPlayStateImage);
}

// False before the view is loaded, since there is no button yet.
bool iPhoneStreamingPlayerViewController::buttonShowsPlayPicture() const
{
    return m_button && samePicture(m_button->image(), m_buttonPlayStateImage);
}

void iPhoneStreamingPlayerViewController::buttonPressed(kit::Button *sender)
{
    // The previous and next buttons also arrive here and end at this check.
    if (!sender || sender->tag() != PlayPauseTag)
        return;
    // The picture decides, not the player. After a pause it shows play again, so the next press
    // reaches start() on the player that createStreamer() kept.
    if (buttonShowsPlayPicture()) {
        createStreamer();
        // Set before start(), so that a picture chosen by a following state change is not
        // overwritten.
        setButtonImage(m_buttonPauseStateImage);
        m_streamer->start();
    } else if (m_streamer) {
        // The picture is not touched here; it changes when the player reports its new state.
        m_streamer->pause();
    }
}

void iPhoneStreamingPlayerViewController::createStreamer()
{
    // The lock must be recursive: destroyStreamer(), called below, takes it again on the same
    // thread.
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    // A player whose stream ended or failed cannot start again: a new one
    // takes its place, so play works again after the end of the anthem.
    if (m_streamer && m_streamer->isIdle())
        destroyStreamer();
    if (m_streamer)
        return;
    const QUrl url(kit::PercentEncoding::address(m_url));
    startProgressTimer();
    m_streamer = std::make_unique<kit::AudioStreamPlayer>(url);
    // Subscribed before the caller starts the player, so the first state change is not missed. The
    // last argument ties the subscription to this one player.
    kit::NotificationCenter::defaultCenter().addObserver(
        this, kit::AudioStreamPlayer::stateChangedNotification(), [this](const kit::Notification &) { playbackStateChanged(); },
        m_streamer.get());
}

// Does nothing without a player, so repeated calls from viewDidDisappear() and the destructor are
// fine.
void iPhoneStreamingPlayerViewController::destroyStreamer()
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!m_streamer)
        return;
    // The subscription goes first, so that stop() cannot lead back into playbackStateChanged()
    // while the player is being taken down.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    m_streamer->stop();
    m_streamer.reset();
    // When createStreamer() replaces an idle player, it starts the timer again after this.
    stopProgressTimer();
    setButtonImage(kit::Image());
}

void iPhoneStreamingPlayerViewController::setButtonImage(const kit::Image &image)
{
    // The button is missing before loadView() and once the views are gone, yet destroyStreamer()
    // may still come through here.
    if (!m_button)
        return;
    m_button->removeAllAnimations();
    m_button->setImage(image.isNull() ? m_buttonPlayStateImage : image);
}

// Only a playing stream shows the pause picture; waiting, idle and paused all show play. This
// choice also decides what the next press does.
void iPhoneStreamingPlayerViewController::playbackStateChanged()
{
    if (m_streamer) {
        if (m_streamer->isWaiting())
            setButtonImage(m_buttonPlayStateImage);
        else if (m_streamer->isPlaying())
            setButtonImage(m_buttonPauseStateImage);
        else if (m_streamer->isIdle())
            setButtonImage(m_buttonPlayStateImage);
        else if (m_streamer->isPaused())
            setButtonImage(m_buttonPlayStateImage);
    }
    // Asks for the first responder place on each state change, so that key events can reach this
    // screen.
    becomeFirstResponder();
}

void iPhoneStreamingPlayerViewController::startProgressTimer()
{
    // Ends the earlier timer first, so that two never tick side by side.
    stopProgressTimer();
    m_progressTimer = kit::Timer::scheduled(this, 0.1, true, [this] { updateProgress(); });
}

void iPhoneStreamingPlayerViewController::stopProgressTimer()
{
    if (m_progressTimer)
        m_progressTimer->invalidate();
    m_progressTimer = nullptr;
}

bool iPhoneStreamingPlayerViewController::isProgressTimerRunning() const
{
    return m_progressTimer && m_progressTimer->isValid();
}

// Minutes are not split into hours: 65 gives "1:05" and 3725 gives "62:05". Only a rest of 0 to 9
// needs the added zero.
QString iPhoneStreamingPlayerViewController::getTimeStringFromSeconds(int seconds)
{
    const int minutes = seconds / 60;
    const int rest = seconds - 60 * minutes;
    if (rest >= 0 && rest <= 9)
        return QString::asprintf("%d:0%d", minutes, rest);
    return QString::asprintf("%d:%d", minutes, rest);
}

void iPhoneStreamingPlayerViewController::updateProgress()
{
    // The screen is no longer shown: this is the timer's last tick.
    if (!isViewLoaded() || !view()->parentWidget())
        stopProgressTimer();
    // Without a player or a known bit rate, the text and the slider keep what they last showed.
    if (!m_streamer || m_streamer->bitRate() == 0)
        return;
    const double total = m_streamer->duration();
    // With no usable total the division below has no meaning, so the text is emptied and the
    // slider disabled until a later tick finds a total.
    if (total <= 0) {
        m_timeLabel->setText(QString());
        m_progressSlider->setEnabled(false);
        return;
    }
    const double played = m_streamer->progress();
    // Fractions of a second are dropped: 65.8 of 180 seconds is shown as "1:05" and "3:00".
    m_timeLabel->setText(kit::Strings::localizedFormat(QStringLiteral("timeLabelLocalizedText"),
        { getTimeStringFromSeconds(int(played)), getTimeStringFromSeconds(int(total)) }));
    m_progressSlider->setEnabled(true);
    // 45 of 180 seconds puts the slider at 25.
    m_progressSlider->setValue(float(100 * played / total));
}

void iPhoneStreamingPlayerViewController::sliderMoved(kit::Slider *slider)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    // While the total is not known (0 or less) there is nowhere to seek to.
    if (!m_streamer || m_streamer->duration() <= 0)
        return;
    // The timer is restarted around the seek, so the next tick comes a full interval after it. A
    // slider at 25 with a total of 180 seconds seeks to 45.
    stopProgressTimer();
    m_streamer->seekToTime(slider->value() / 100.0 * m_streamer->duration());
    startProgressTimer();
}

void iPhoneStreamingPlayerViewController::remoteControlReceivedWithEvent(kit::RemoteControlEvent event)
{
    switch (event) {
    case kit::RemoteControlEvent::TogglePlayPause:
        kit::log(QStringLiteral("Play Pause"));
        // Takes the same path as a touch, so the key and the button cannot disagree about the
        // state.
        buttonPressed(m_button);
        break;
    // The next and previous keys are only logged; they do not change playback.
    case kit::RemoteControlEvent::NextTrack:
        kit::log(QStringLiteral("Next"));
        break;
    case kit::RemoteControlEvent::PreviousTrack:
        kit::log(QStringLiteral("prev"));
        break;
    default:
        break;
    }
    kit::RemoteControlResponder::remoteControlReceivedWithEvent(event);
}

void iPhoneStreamingPlayerViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    if (kit::NavigationController *navigation = navigationController())
        navigation->navigationBar()->setTintColor(kit::Color::blackColor());
}

void iPhoneStreamingPlayerViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    // The timer runs even before play is pressed; updateProgress() returns early while there is no
    // player.
    startProgressTimer();
    kit::RemoteControlCenter::shared().beginReceivingRemoteControlEvents();
}

void iPhoneStreamingPlayerViewController::viewDidDisappear(bool animated)
{
    kit::ViewController::viewDidDisappear(animated);
    kit::log(QStringLiteral("Dissapear"));
    kit::RemoteControlCenter::shared().endReceivingRemoteControlEvents();
    // Leaving ends playback, and a return needs a new press of play. If nothing was played, the
    // timer is not stopped here but by its own tick, once the view has no parent.
    destroyStreamer();
}

bool iPhoneStreamingPlayerViewController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void iPhoneStreamingPlayerViewController::viewDidLayoutSubviews()
{
    // The stack places the root view below its bar; the controls that hang
    // on the screen's size follow the orientation it now has.
    if (!DeviceDetection::isPad() || !m_webView)
        return;
    // Only the frames that depend on the screen's size are set again; the buttons and the seek
    // slider have fixed places on a pad.
    const Layout layout = layoutForDevice();
    m_webView->setFrame(layout.lyrics);
    m_timeLabel->setFrame(layout.time);
    m_volumeSlider->setFrame(layout.volume);
    // Uses the container's bounds, so the container must have its new frame first.
    m_volumeView->setFrame(m_volumeSlider->bounds());
    m_volumeView->sizeToFit();
    m_backgroundImage->setImage(backgroundPicture());
    m_backgroundImage->sizeToFit();
}
