/*
 * Plays one stream by turning the engine's reports into a small state machine. start() hands the
 * address to the engine; from then on its signals lead to updateState(), which works out the state
 * from m_ended and the engine's own playback state and media status. setState() is the one place
 * that changes m_state after construction, and it tells the observers. Stopped is final: no call
 * leaves it, so another playing needs a new object.
 */
#include "kit/media/AudioStreamPlayer.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/media/MediaPlayerBackend.h"
#include "kit/media/MediaPlayerLoader.h"

namespace kit {

using PlaybackState = MediaPlayerBackend::PlaybackState;
using MediaStatus = MediaPlayerBackend::MediaStatus;

AudioStreamPlayer::AudioStreamPlayer(const QUrl &url, QObject *parent)
    : QObject(parent)
    , m_url(url)
    , m_player(MediaPlayerLoader::create(this))
{
    if (!m_player)
        return;
    connect(m_player, &MediaPlayerBackend::playbackStateChanged, this, &AudioStreamPlayer::updateState);
    connect(m_player, &MediaPlayerBackend::mediaStatusChanged, this, [this] {
        const MediaStatus status = m_player->mediaStatus();
        if (status == MediaStatus::EndOfMedia || status == MediaStatus::Invalid) {
            // Both flags are set before updateState(), so an observer of the Stopped change
            // already reads the right failed().
            m_failed = status == MediaStatus::Invalid;
            m_ended = true;
        }
        updateState();
    });
    connect(m_player, &MediaPlayerBackend::errorOccurred, this, [this] {
        m_failed = true;
        m_ended = true;
        updateState();
    });
    connect(m_player, &MediaPlayerBackend::metaDataChanged, this, &AudioStreamPlayer::readBitRate);
}

AudioStreamPlayer::~AudioStreamPlayer()
{
    if (!m_player)
        return;
    // Disconnected first, so that a report caused by stop() does not reach updateState() and
    // notify observers of a player being destroyed.
    m_player->disconnect(this);
    m_player->stop();
}

void AudioStreamPlayer::start()
{
    if (m_state == State::Paused) {
        // The state is not changed here; it follows when the engine reports that it plays.
        m_player->play();
        return;
    }
    if (m_state != State::Initial)
        return;
    // Must come before setSource(): updateState() ignores reports while the state is Initial, so
    // an early one would be lost.
    setState(State::Waiting);
    // Without an engine, observers still see Waiting and then Stopped, with failed() set.
    if (!m_player) {
        m_failed = true;
        m_ended = true;
        setState(State::Stopped);
        return;
    }
    m_player->setSource(m_url);
    m_player->play();
}

void AudioStreamPlayer::pause()
{
    if (m_state == State::Playing)
        m_player->pause();
    else if (m_state == State::Paused)
        m_player->play();
}

void AudioStreamPlayer::stop()
{
    if (m_state == State::Initial || m_state == State::Stopped)
        return;
    // Set before the engine stops, since updateState() ignores a stopped engine unless m_ended is
    // set. The direct call below covers an engine that sends no report.
    m_ended = true;
    m_player->stop();
    updateState();
}

void AudioStreamPlayer::seekToTime(double seconds)
{
    if (m_state == State::Initial || m_state == State::Stopped || seconds < 0)
        return;
    log(QStringLiteral("AudioStreamPlayer seekToTime: %1").arg(seconds));
    // The engine counts in milliseconds: 12.5 seconds becomes 12500.
    m_player->setPosition(qint64(seconds * 1000.0));
}

double AudioStreamPlayer::progress() const
{
    return m_player ? m_player->position() / 1000.0 : 0;
}

double AudioStreamPlayer::duration() const
{
    return m_player ? m_player->duration() / 1000.0 : 0;
}

double AudioStreamPlayer::outputVolume() const
{
    return m_player ? m_player->volume() : 0;
}

void AudioStreamPlayer::readBitRate()
{
    // A rate of 0 means not known, so the last known rate is kept.
    if (const quint32 rate = m_player->audioBitRate(); rate > 0)
        m_bitRate = rate;
}

void AudioStreamPlayer::updateState()
{
    if (m_state == State::Initial || m_state == State::Stopped)
        return;
    if (m_ended) {
        // An ended, stopped or failed stream stays over; the engine is told
        // to let go of it.
        if (m_player->playbackState() != PlaybackState::Stopped)
            m_player->stop();
        // If stop() reported at once, a nested call has already set Stopped and setState() drops
        // this repeat.
        setState(State::Stopped);
        return;
    }
    switch (m_player->playbackState()) {
    case PlaybackState::Paused:
        setState(State::Paused);
        return;
    // A stopped engine without m_ended has not begun yet, so a new stream stays Waiting.
    case PlaybackState::Stopped:
        return;
    case PlaybackState::Playing:
        break;
    }
    switch (m_player->mediaStatus()) {
    case MediaStatus::Loading:
    case MediaStatus::Buffering:
    case MediaStatus::Stalled:
        setState(State::Waiting);
        return;
    default:
        setState(State::Playing);
        return;
    }
}

void AudioStreamPlayer::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    // The engine reports on the main thread, so observers run right here.
    NotificationCenter::defaultCenter().postOnMainThreadAndWait(stateChangedNotification(), QVariant::fromValue<QObject *>(this), this);
    Q_EMIT stateChanged();
}

} // namespace kit
