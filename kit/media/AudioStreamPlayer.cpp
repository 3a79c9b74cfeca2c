/*
 * Plays one stream with a QMediaPlayer and folds the engine's playback state, media status and
 * errors into a single State. start() leaves Initial, the engine's signals then lead to
 * updateState(), and setState() publishes each real change. m_ended is never cleared and Stopped
 * is final, so playing again takes a new object.
 */
#include "kit/media/AudioStreamPlayer.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/media/SystemVolume.h"

#include <QMediaMetaData>

namespace kit {

AudioStreamPlayer::AudioStreamPlayer(const QUrl &url, QObject *parent)
    : QObject(parent)
    , m_url(url)
{
    m_player.setAudioOutput(&m_output);
    m_output.setVolume(float(SystemVolume::shared().volume()));
    // The output follows the system volume from here on, so a volume set directly on audioOutput()
    // lasts until the next system change.
    connect(&SystemVolume::shared(), &SystemVolume::volumeChanged, &m_output, [this](double volume) { m_output.setVolume(float(volume)); });
    connect(&m_player, &QMediaPlayer::playbackStateChanged, this, &AudioStreamPlayer::updateState);
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        // Both end the stream; m_failed tells a bad source from a normal end.
        if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) {
            m_failed = status == QMediaPlayer::InvalidMedia;
            m_ended = true;
        }
        updateState();
    });
    connect(&m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        if (error == QMediaPlayer::NoError)
            return;
        // An error ends the stream for good, even if the engine could carry on.
        m_failed = true;
        m_ended = true;
        updateState();
    });
    connect(&m_player, &QMediaPlayer::metaDataChanged, this, &AudioStreamPlayer::readBitRate);
}

AudioStreamPlayer::~AudioStreamPlayer()
{
    // Disconnected first, because stop() may signal a state change, and observers would then be
    // told about a player that is half destroyed.
    m_player.disconnect(this);
    m_player.stop();
}

void AudioStreamPlayer::start()
{
    if (m_state == State::Paused) {
        m_player.play();
        return;
    }
    if (m_state != State::Initial)
        return;
    // Comes before the engine is touched: updateState() ignores everything while the state is
    // Initial, so signals sent during setSource() or play() would be lost.
    setState(State::Waiting);
    m_player.setSource(m_url);
    m_player.play();
}

void AudioStreamPlayer::pause()
{
    // The state is not set here; it follows when the engine reports the change. A stream that is
    // still waiting cannot be paused.
    if (m_state == State::Playing)
        m_player.pause();
    else if (m_state == State::Paused)
        m_player.play();
}

void AudioStreamPlayer::stop()
{
    if (m_state == State::Initial || m_state == State::Stopped)
        return;
    // Set before stop(), whose signal may call updateState() at once. The call after it covers an
    // engine that was already stopped and so sends no signal.
    m_ended = true;
    m_player.stop();
    updateState();
}

void AudioStreamPlayer::seekToTime(double seconds)
{
    if (m_state == State::Initial || m_state == State::Stopped || seconds < 0)
        return;
    log(QStringLiteral("AudioStreamPlayer seekToTime: %1").arg(seconds));
    // The engine counts in milliseconds: 1.5 s becomes 1500.
    m_player.setPosition(qint64(seconds * 1000.0));
}

double AudioStreamPlayer::progress() const
{
    return m_player.position() / 1000.0;
}

double AudioStreamPlayer::duration() const
{
    return m_player.duration() / 1000.0;
}

void AudioStreamPlayer::readBitRate()
{
    const QVariant rate = m_player.metaData().value(QMediaMetaData::AudioBitRate);
    // Metadata without a usable rate leaves the last known one in place.
    if (rate.isValid() && rate.toUInt() > 0)
        m_bitRate = rate.toUInt();
}

void AudioStreamPlayer::updateState()
{
    if (m_state == State::Initial || m_state == State::Stopped)
        return;
    if (m_ended) {
        // An ended, stopped or failed stream stays over; the engine is told
        // to let go of it.
        if (m_player.playbackState() != QMediaPlayer::StoppedState)
            m_player.stop();
        // If stop() signalled, a nested updateState() has already set this state and the call does
        // nothing.
        setState(State::Stopped);
        return;
    }
    switch (m_player.playbackState()) {
    case QMediaPlayer::PausedState:
        setState(State::Paused);
        return;
    case QMediaPlayer::StoppedState:
        // The engine is stopped but the stream has not ended, as before playback gets going; the
        // present state is kept until an end or error arrives.
        return;
    case QMediaPlayer::PlayingState:
        break;
    }
    // The engine can be in its playing state while it lacks data. A stall therefore shows as
    // Waiting, and the next status change brings back Playing.
    switch (m_player.mediaStatus()) {
    case QMediaPlayer::LoadingMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::StalledMedia:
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
    // Assigned before anyone is told, so observers read the new state and a nested call compares
    // against it.
    m_state = state;
    // The engine reports on the main thread, so observers run right here.
    NotificationCenter::defaultCenter().postOnMainThreadAndWait(stateChangedNotification(), QVariant::fromValue<QObject *>(this), this);
    Q_EMIT stateChanged();
}

} // namespace kit
