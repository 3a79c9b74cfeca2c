#include "media/VideoDownloader.h"

#include "media/VideoDownloaderDelegate.h"
#include "media/videoCache.h"

#include <kit/foundation/Dates.h>
#include <kit/foundation/Log.h>

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

QSet<QString> VideoDownloader::s_namesInUse;

namespace {

// True when no stored video and no unfinished download uses the name.
bool isFreeName(const QString &directory, const QString &name, const QSet<QString> &namesInUse)
{
    if (namesInUse.contains(name))
        return false;
    const QString path = QDir(directory).filePath(name);
    if (QFileInfo::exists(path))
        return false;
    const QVariantMap &index = videoCache::instance().dictCache();
    for (auto it = index.cbegin(); it != index.cend(); ++it) {
        if (it.value().toMap().value(QStringLiteral("file_path")).toString() == path)
            return false;
    }
    return true;
}

} // namespace

VideoDownloader::VideoDownloader(VideoDownloaderDelegate *delegate, const QString &video_url, const QString &video_name)
    : m_delegate(delegate)
    , m_url(video_url)
    , m_videoName(video_name)
{
}

VideoDownloader::~VideoDownloader()
{
    m_delegate = nullptr;
    m_file.reset();
    releaseFileName();
}

void VideoDownloader::start()
{
    stop();
    m_running = true;
    if (m_url.isEmpty()) {
        // The owner usually calls start() while it walks its queue; failing
        // right here would take this download out of the queue under it.
        m_failLater.start(0, false, [this] { fail(); });
        return;
    }
    const kit::URLRequest request(m_url, kit::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData, 60);
    makeRequest(request);
}

void VideoDownloader::stop()
{
    m_failLater.invalidate();
    m_running = false;
    OKNSUrlConnectionLoader::stop();
    deletePartialFile();
}

QString VideoDownloader::constrainedFileName()
{
    if (m_fileName.isEmpty()) {
        // Named by the second of the first start; a name another video
        // already has moves on to the next free second.
        const QString directory = videoCache::instance().directory();
        qint64 seconds = kit::Dates::now();
        QString name = QString::asprintf("%ld.mp4", static_cast<long>(seconds));
        while (!isFreeName(directory, name, s_namesInUse))
            name = QString::asprintf("%ld.mp4", static_cast<long>(++seconds));
        m_fileName = name;
        s_namesInUse.insert(name);
    }
    return m_fileName;
}

QString VideoDownloader::constrainedFilePath()
{
    const QString path = QDir(videoCache::instance().directory()).filePath(constrainedFileName());
    kit::log(path);
    return path;
}

void VideoDownloader::didReceiveResponse(kit::URLConnection *connection, int statusCode, qint64 expectedContentLength)
{
    // A refusal is reported from inside the base's handling; the owner may
    // drop this download there.
    const auto self = weak_from_this().lock();
    OKNSUrlConnectionLoader::didReceiveResponse(connection, statusCode, expectedContentLength);
    if (!responseData())
        return; // not a 200: the base has reported the failure
    // An earlier copy of this link stays indexed until the new file is
    // complete, so a failed or deleted re-download never loses the video.
    const QString path = constrainedFilePath();
    if (QFileInfo::exists(path))
        QFile::remove(path);
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        kit::log(QStringLiteral("VideoDownloader could not open %1").arg(path));
        stop();
        fail();
        return;
    }
    m_expectedContentLength = float(expectedContentLength);
    m_currentContentLength = 0;
}

void VideoDownloader::didReceiveData(kit::URLConnection *, const QByteArray &data)
{
    if (!m_file)
        return;
    // The count is taken before the piece is written, so each report lags one piece.
    m_file->seek(m_file->size());
    m_currentContentLength = float(m_file->size());
    m_file->write(data);
    const auto self = weak_from_this().lock();
    if (m_delegate)
        m_delegate->currentLoader(this, m_currentContentLength, m_expectedContentLength);
}

void VideoDownloader::connectionDidFinishLoading(kit::URLConnection *connection)
{
    const auto self = weak_from_this().lock();
    const std::weak_ptr<void> alive = lifeToken();
    const QString path = constrainedFilePath();
    if (m_file) {
        m_file->flush();
        ::fsync(m_file->handle());
        m_file->close();
        m_file.reset();
    }
    videoCache &cache = videoCache::instance();
    const QString earlier = cache.getCachedRemoteFilePath(m_url);
    cache.addRemoteFileToCache(m_url, path, m_videoName);
    if (!earlier.isEmpty() && earlier != path)
        QFile::remove(earlier);
    m_url.clear();
    releaseFileName();
    m_running = false;
    if (m_delegate)
        m_delegate->VideoDownloaderFinishLoading(this);
    if (!alive.expired())
        finishLoading(connection);
}

void VideoDownloader::connectionFailed()
{
    fail();
}

void VideoDownloader::fail()
{
    const auto self = weak_from_this().lock();
    m_running = false;
    deletePartialFile();
    releaseFileName();
    if (m_delegate)
        m_delegate->VideoDownloaderFailLoading(this);
}

void VideoDownloader::deletePartialFile()
{
    m_file.reset();
    const QString path = constrainedFilePath();
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

void VideoDownloader::releaseFileName()
{
    if (!m_fileName.isEmpty())
        s_namesInUse.remove(m_fileName);
    m_fileName.clear();
}
