#pragma once
// The contract between kit's players (AudioStreamPlayer,
// MoviePlayerViewController) and the engine that plays for them. The engine
// lives in a module loaded when the first player is made (see
// KitModuleLoader), so starting the app loads no media libraries.
#include <QObject>
#include <QUrl>

class QWidget;

namespace kit {

class MediaPlayerBackend : public QObject {
    Q_OBJECT
public:
    enum class PlaybackState { Stopped, Playing, Paused };
    enum class MediaStatus { NoMedia, Loading, Loaded, Stalled, Buffering, Buffered, EndOfMedia, Invalid };

    using QObject::QObject;
    ~MediaPlayerBackend() override = default;

    virtual QUrl source() const = 0;
    virtual void setSource(const QUrl &url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setPosition(qint64 ms) = 0;
    virtual qint64 position() const = 0;
    // 0 while not known.
    virtual qint64 duration() const = 0;
    virtual PlaybackState playbackState() const = 0;
    virtual MediaStatus mediaStatus() const = 0;
    // Bits per second from the stream's metadata; 0 while not known.
    virtual quint32 audioBitRate() const = 0;
    // Volume of this player's output, 0 to 1.
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    // A widget, child of parent, that shows the player's picture from now on.
    virtual QWidget *createVideoWidget(QWidget *parent) = 0;

Q_SIGNALS:
    void playbackStateChanged();
    void mediaStatusChanged();
    // A failure of the engine (never sent for "no error").
    void errorOccurred();
    void metaDataChanged();
    void positionChanged();
    void durationChanged();
};

class MediaPlayerBackendFactory {
public:
    virtual ~MediaPlayerBackendFactory() = default;
    // A new player, child of parent.
    virtual MediaPlayerBackend *create(QObject *parent) = 0;
};

} // namespace kit

#define KitMediaPlayerBackendFactory_iid "org.kaldo.kit.MediaPlayerBackendFactory/1.0"
Q_DECLARE_INTERFACE(kit::MediaPlayerBackendFactory, KitMediaPlayerBackendFactory_iid)
