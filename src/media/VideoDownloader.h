#pragma once

#include "net/OKNSUrlConnectionLoader.h"

#include <kit/foundation/Timer.h>

#include <QFile>
#include <QSet>
#include <QString>

#include <memory>

class VideoDownloaderDelegate;

// One download of one video link into its own ".mp4" file in the caches
// folder, written piece by piece as it arrives (the bytes never gather in
// memory). A finished file is added to the video cache.
//
// Create it with std::make_shared: it keeps itself alive while it calls its
// delegate, so an owner may drop it from inside a callback.
class VideoDownloader : public OKNSUrlConnectionLoader, public std::enable_shared_from_this<VideoDownloader>
{
public:
    VideoDownloader(VideoDownloaderDelegate *delegate, const QString &video_url, const QString &video_name);
    ~VideoDownloader() override;

    void start();
    // Stops the transfer (the base loader's stop) and deletes the partial
    // file; the file name stays, so a restart writes the same file.
    void stop();
    // True from start until the download finishes, fails or is stopped.
    bool isRunning() const { return m_running; }

    QString constrainedFileName();
    QString constrainedFilePath();

    VideoDownloaderDelegate *delegate() const { return m_delegate; }
    void setDelegate(VideoDownloaderDelegate *delegate) { m_delegate = delegate; }
    const QString &url() const { return m_url; }
    const QString &video_name() const { return m_videoName; }
    float expectedContentLength() const { return m_expectedContentLength; }
    float currentContentLength() const { return m_currentContentLength; }

protected:
    void connectionFailed() override;
    void didReceiveResponse(kit::URLConnection *connection, int statusCode, qint64 expectedContentLength) override;
    void didReceiveData(kit::URLConnection *connection, const QByteArray &data) override;
    void connectionDidFinishLoading(kit::URLConnection *connection) override;

private:
    void fail();
    void deletePartialFile();
    void releaseFileName();

    VideoDownloaderDelegate *m_delegate { nullptr };
    QString m_url;
    QString m_videoName;
    float m_expectedContentLength { -1 };
    float m_currentContentLength { 0 };
    QString m_fileName;
    std::unique_ptr<QFile> m_file;
    bool m_running { false };
    // Reports an empty link's failure from the main loop, never from inside start().
    kit::Timer m_failLater;

    // Names held by downloads that have not finished yet, so two downloads
    // started within the same second never share a file.
    static QSet<QString> s_namesInUse;
};
