#pragma once
// Plays an audio stream from an address. Failures show only as a change to
// the idle state; the player shows no message of its own. The media engine
// is loaded when the first player is made.
#include <QObject>
#include <QPointer>
#include <QUrl>

namespace kit {

class MediaPlayerBackend;

class AudioStreamPlayer : public QObject {
    Q_OBJECT
public:
    enum class State { Initial, Waiting, Playing, Paused, Stopped };

    // Posted through the default notification centre on the main thread
    // whenever the state changes; the object is the player (as a QObject *),
    // and so is the sender. stateChanged() follows it.
    static QString stateChangedNotification() { return QStringLiteral("AudioStreamPlayerStateChangedNotification"); }

    explicit AudioStreamPlayer(const QUrl &url, QObject *parent = nullptr);
    ~AudioStreamPlayer() override;

    QUrl url() const { return m_url; }

    // Begins a new stream, or resumes a paused one; nothing in other states.
    void start();
    // Pauses a playing stream, resumes a paused one.
    void pause();
    // Ends playing for good.
    void stop();
    void seekToTime(double seconds);

    double progress() const;
    // 0 or less while not known.
    double duration() const;
    // Bits per second; 0 until known.
    quint32 bitRate() const { return m_bitRate; }

    State state() const { return m_state; }
    bool isWaiting() const { return m_state == State::Waiting; }
    bool isPlaying() const { return m_state == State::Playing; }
    bool isPaused() const { return m_state == State::Paused; }
    // Not started yet, ended, stopped or failed.
    bool isIdle() const { return m_state == State::Initial || m_state == State::Stopped; }
    bool failed() const { return m_failed; }

    // Volume of this player's output, 0 to 1.
    double outputVolume() const;

Q_SIGNALS:
    void stateChanged();

private:
    void updateState();
    void setState(State state);
    void readBitRate();

    QUrl m_url;
    // Null when the media engine could not be loaded: a start then fails.
    QPointer<MediaPlayerBackend> m_player;
    State m_state { State::Initial };
    quint32 m_bitRate { 0 };
    bool m_failed { false };
    bool m_ended { false };
};

} // namespace kit
