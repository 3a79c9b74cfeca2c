#pragma once
// A full-screen movie player for a remote address or a local file: the
// picture on black, with its own controls (Done, play/pause, a position
// slider and the time). Done dismisses it. Playback starts when it appears
// and stops when it goes away. The media engine is loaded when the first
// player is made.
#include "kit/ui/ViewController.h"

#include <QPointer>
#include <QUrl>

class QLabel;
class QSlider;

namespace kit {

class Button;
class MediaPlayerBackend;

class MoviePlayerViewController : public ViewController {
    Q_OBJECT
public:
    enum class MovieSourceType { Unknown, File, Streaming };

    explicit MoviePlayerViewController(const QUrl &contentURL);
    ~MoviePlayerViewController() override;

    QUrl contentURL() const { return m_url; }
    MovieSourceType movieSourceType() const { return m_sourceType; }
    void setMovieSourceType(MovieSourceType type) { m_sourceType = type; }

    bool isPlaying() const;
    void play();
    void pause();
    void stop();
    // Done: stops and dismisses the player.
    void done();

    void loadView() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) override;

private:
    void layoutControls();
    void updateControls();

    QUrl m_url;
    MovieSourceType m_sourceType { MovieSourceType::Unknown };
    // Null when the media engine could not be loaded: the player shows black.
    QPointer<MediaPlayerBackend> m_player;
    QPointer<QWidget> m_video;
    QPointer<Button> m_doneButton;
    QPointer<Button> m_playButton;
    QPointer<QSlider> m_slider;
    QPointer<QLabel> m_time;
};

} // namespace kit
