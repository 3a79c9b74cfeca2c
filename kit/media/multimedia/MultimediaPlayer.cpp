/*
 * Presents one QMediaPlayer as a MediaPlayerBackend. The constructor wires the player's signals to
 * the backend's own, and the getters translate Qt's state when called, so no second copy can fall
 * out of step. Destruction cuts that wiring before it stops playback.
 */
#include "MultimediaPlayer.h"

#include <QMediaMetaData>
#include <QVideoWidget>

namespace kit {

MultimediaPlayer::MultimediaPlayer(QObject *parent) : MediaPlayerBackend(parent)
{
    m_player.setAudioOutput(&m_output);
    connect(&m_player, &QMediaPlayer::playbackStateChanged, this, &MediaPlayerBackend::playbackStateChanged);
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, &MediaPlayerBackend::mediaStatusChanged);
    // The error value is dropped here, so listeners learn only that something failed.
    connect(&m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError)
            Q_EMIT errorOccurred();
    });
    connect(&m_player, &QMediaPlayer::metaDataChanged, this, &MediaPlayerBackend::metaDataChanged);
    connect(&m_player, &QMediaPlayer::positionChanged, this, &MediaPlayerBackend::positionChanged);
    connect(&m_player, &QMediaPlayer::durationChanged, this, &MediaPlayerBackend::durationChanged);
}

MultimediaPlayer::~MultimediaPlayer()
{
    // Stopping can change the playback state, and that signal must not reach listeners through a
    // half-destroyed backend.
    m_player.disconnect(this);
    m_player.stop();
}

MediaPlayerBackend::PlaybackState MultimediaPlayer::playbackState() const
{
    switch (m_player.playbackState()) {
    case QMediaPlayer::PlayingState:
        return PlaybackState::Playing;
    case QMediaPlayer::PausedState:
        return PlaybackState::Paused;
    case QMediaPlayer::StoppedState:
        break;
    }
    // Also the answer for a value the switch does not list.
    return PlaybackState::Stopped;
}

MediaPlayerBackend::MediaStatus MultimediaPlayer::mediaStatus() const
{
    switch (m_player.mediaStatus()) {
    case QMediaPlayer::NoMedia:
        return MediaStatus::NoMedia;
    case QMediaPlayer::LoadingMedia:
        return MediaStatus::Loading;
    case QMediaPlayer::LoadedMedia:
        return MediaStatus::Loaded;
    case QMediaPlayer::StalledMedia:
        return MediaStatus::Stalled;
    case QMediaPlayer::BufferingMedia:
        return MediaStatus::Buffering;
    case QMediaPlayer::BufferedMedia:
        return MediaStatus::Buffered;
    case QMediaPlayer::EndOfMedia:
        return MediaStatus::EndOfMedia;
    case QMediaPlayer::InvalidMedia:
        break;
    }
    return MediaStatus::Invalid;
}

quint32 MultimediaPlayer::audioBitRate() const
{
    // Without an audio bit rate in the metadata the result is 0, which means unknown.
    const QVariant rate = m_player.metaData().value(QMediaMetaData::AudioBitRate);
    return rate.isValid() ? rate.toUInt() : 0;
}

// The widget belongs to parent, not to the player. A second call moves the picture to the new
// widget, as the player is given one video output at a time.
QWidget *MultimediaPlayer::createVideoWidget(QWidget *parent)
{
    auto *video = new QVideoWidget(parent);
    m_player.setVideoOutput(video);
    return video;
}

} // namespace kit
