/*
 * Keeps a map from link key to video entry in memory and mirrors it in a property list on disk.
 * The list is read once, when the single instance is built. Lookups after that use the map alone,
 * while a successful add or remove changes the map and then writes the whole of it back.
 */
#include "media/videoCache.h"

#include "ui/ImageCache.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/Paths.h>
#include <kit/foundation/PropertyList.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The Downloads table reads entries by these same strings, and index files on disk already hold
// them, so a changed key would no longer find its field in either place.
const QString FilePathKey = QStringLiteral("file_path");
const QString FileUrlKey = QStringLiteral("file_url");
const QString VideoNameKey = QStringLiteral("video_name");
}

videoCache &videoCache::instance()
{
    // A function-local static is created once, under the compiler's own lock,
    // however many threads ask for it first.
    static videoCache cache;
    return cache;
}

// Each initialiser uses the member before it, so the class must go on declaring directory, index
// path and map in this order.
videoCache::videoCache()
    : m_directory(kit::Paths::cachesDirectory())
    , m_indexPath(QDir(m_directory).filePath(QStringLiteral("videocache.plist")))
    , m_dictCache(kit::PropertyList::read(m_indexPath))
{
}

// Videos are indexed by the same key rule as cached pictures.
QString videoCache::makeKeyFromUrl(const QString &link)
{
    return ImageCache::makeKeyFromUrl(link);
}

bool videoCache::isRemoteFileCached(const QString &link) const
{
    return m_dictCache.contains(makeKeyFromUrl(link));
}

// An unknown link passes through as an empty map and comes out as a null string.
QString videoCache::getCachedRemoteFilePath(const QString &link) const
{
    return m_dictCache.value(makeKeyFromUrl(link)).toMap().value(FilePathKey).toString();
}

bool videoCache::addRemoteFileToCache(const QString &link, const QString &filePath, const QString &videoName)
{
    if (link.isNull() || filePath.isNull())
        return false;
    QVariantMap entry { { FilePathKey, filePath }, { FileUrlKey, link } };
    if (!videoName.isNull())
        entry.insert(VideoNameKey, videoName);
    m_dictCache.insert(makeKeyFromUrl(link), entry);
    write();
    return true;
}

bool videoCache::removeRemoteFileFromCache(const QString &link)
{
    const QString key = makeKeyFromUrl(link);
    const QString path = m_dictCache.value(key).toMap().value(FilePathKey).toString();
    // The file goes before its entry, so a refused delete leaves the entry in the index.
    if (path.isEmpty() || !QFileInfo::exists(path) || !QFile::remove(path))
        return false;
    m_dictCache.remove(key);
    write();
    return true;
}

double videoCache::bytesInRemoteFile(const QString &link) const
{
    const QString path = getCachedRemoteFilePath(link);
    if (path.isEmpty())
        return 0;
    const QFileInfo info(path);
    return info.exists() ? double(info.size()) : 0;
}

bool videoCache::write() const
{
    const bool written = kit::PropertyList::write(m_indexPath, m_dictCache);
    if (!written)
        kit::log(QStringLiteral("videoCache could not write %1").arg(m_indexPath));
    return written;
}
