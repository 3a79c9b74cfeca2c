/*
 * Takes an audio address and an HTML text at construction and holds at most one stream player at a
 * time. Button presses, slider moves, media keys, timer ticks and player notifications all arrive
 * at this one object. The views belong to the view tree and are watched through guarded pointers,
 * while the player is owned outright.
 */
#pragma once

#include <kit/foundation/Timer.h>
#include <kit/media/RemoteControlResponder.h>
#include <kit/media/VolumeView.h>
#include <kit/media/WebView.h>
#include <kit/ui/Button.h>
#include <kit/ui/Image.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>
#include <kit/ui/Slider.h>
#include <kit/ui/ViewController.h>

#include <QPointer>
#include <QString>

#include <memory>
#include <mutex>

namespace kit {
class AudioStreamPlayer;
}

// Plays a club's anthem streamed over HTTP, with its lyrics below a small
// set of player controls: play/pause, seek slider, time text, the system
// volume control and the headset's and keyboard's media keys.
class iPhoneStreamingPlayerViewController : public kit::ViewController, public kit::RemoteControlResponder
{
    Q_OBJECT
public:
    // Set on the buttons in loadView(); buttonPressed() acts on PlayPauseTag alone.
    enum ButtonTag { PrevSongTag = 1, NextSongTag = 3, PlayPauseTag = 4 };

    iPhoneStreamingPlayerViewController(const QString &urlString, const QString &hymnText);
    // Defined in the .cpp file, where the stream player's type is complete; std::unique_ptr cannot
    // delete a type that is only declared.
    ~iPhoneStreamingPlayerViewController() override;

    void buttonPressed(kit::Button *sender);
    void sliderMoved(kit::Slider *slider);
    void updateProgress();
    void playbackStateChanged();
    // A null picture stands for the play picture.
    void setButtonImage(const kit::Image &image);
    // Keeps an existing player unless it is idle, and does not start playback itself.
    void createStreamer();
    void destroyStreamer();
    void playPrevSong() { }
    void playNextSong() { }
    static QString getTimeStringFromSeconds(int seconds);

    const QString &url() const { return m_url; }
    // Null until createStreamer() and again after destroyStreamer(). The pointer dies with the
    // player, so do not keep it across either call.
    kit::AudioStreamPlayer *streamer() const { return m_streamer.get(); }
    kit::Button *button() const { return m_button; }
    kit::Slider *progressSlider() const { return m_progressSlider; }
    kit::Label *timeLabel() const { return m_timeLabel; }
    kit::View *volumeSlider() const { return m_volumeSlider; }
    kit::WebView *webView() const { return m_webView; }
    kit::ImageView *backgroundImage() const { return m_backgroundImage; }
    bool buttonShowsPlayPicture() const;
    bool isProgressTimerRunning() const;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    void viewDidLayoutSubviews() override;

    bool canBecomeFirstResponder() const override { return true; }
    void remoteControlReceivedWithEvent(kit::RemoteControlEvent event) override;

private:
    void startProgressTimer();
    void stopProgressTimer();
    kit::Image backgroundPicture() const;

    QString m_url;
    QString m_hymnText;
    // Also the reference that buttonShowsPlayPicture() compares with, so the button must be given
    // this very picture and not a second load of it.
    kit::Image m_buttonPlayStateImage;
    kit::Image m_buttonPauseStateImage;
    kit::Image m_prevImage;
    kit::Image m_nextImage;
    // Null before loadView(); QPointer also clears itself when the view is deleted.
    QPointer<kit::Button> m_button;
    QPointer<kit::Button> m_prevSong;
    QPointer<kit::Button> m_nextSong;
    QPointer<kit::Slider> m_progressSlider;
    QPointer<kit::Label> m_timeLabel;
    QPointer<kit::View> m_volumeSlider;
    QPointer<kit::VolumeView> m_volumeView;
    QPointer<kit::ImageView> m_backgroundImage;
    QPointer<kit::WebView> m_webView;
    std::unique_ptr<kit::AudioStreamPlayer> m_streamer;
    // Ticks every 0.1 seconds while set; startProgressTimer() replaces it.
    QPointer<kit::Timer> m_progressTimer;
    // Guards creating, destroying and seeking the stream player.
    std::recursive_mutex m_lock;
};
