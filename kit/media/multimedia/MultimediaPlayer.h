/*
 * Most calls pass straight to Qt's player or its audio output; the rest need a translation or a
 * widget and are defined out of line.
 */
#pragma once
#include "kit/media/MediaPlayerBackend.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace kit {

// A player engine on Qt Multimedia: one QMediaPlayer and its audio output.
class MultimediaPlayer : public MediaPlayerBackend {
    Q_OBJECT
public:
    explicit MultimediaPlayer(QObject *parent);
    ~MultimediaPlayer() override;

    QUrl source() const override { return m_player.source(); }
    // Returns before the media has loaded; progress and failure arrive later as signals.
    void setSource(const QUrl &url) override { m_player.setSource(url); }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }
    void setPosition(qint64 ms) override { m_player.setPosition(ms); }
    qint64 position() const override { return m_player.position(); }
    qint64 duration() const override { return m_player.duration(); }
    PlaybackState playbackState() const override;
    MediaStatus mediaStatus() const override;
    quint32 audioBitRate() const override;
    double volume() const override { return m_output.volume(); }
    // Qt keeps the volume as a float, so 0.1 reads back as about 0.1000000015; don't compare for
    // equality.
    void setVolume(double volume) override { m_output.setVolume(float(volume)); }
    QWidget *createVideoWidget(QWidget *parent) override;

private:
    // Declared before the player, so it is destroyed after the player that points to it.
    QAudioOutput m_output;
    QMediaPlayer m_player;
};

} // namespace kit
