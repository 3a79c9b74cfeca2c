#include "ui/ImageCache.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/Paths.h>
#include <kit/foundation/PropertyList.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

ImageCache &ImageCache::instance()
{
    // Created once, thread-safely, on first use.
    static ImageCache cache;
    return cache;
}

ImageCache::ImageCache()
    : m_documentsDirectory(kit::Paths::cachesDirectory())
{
    kit::log(m_documentsDirectory);
    m_cacheFileUrl = QDir(m_documentsDirectory).filePath(QStringLiteral("imagecache.plist"));
    m_dictCache = kit::PropertyList::read(m_cacheFileUrl);
}

QString ImageCache::makeKeyFromUrl(const QString &address)
{
    // For example, "img/a:1.png" becomes "img.a.1.png".
    QString key = address;
    key.replace(QLatin1Char('/'), QLatin1Char('.'));
    key.replace(QLatin1Char(':'), QLatin1Char('.'));
    return key;
}

QString ImageCache::filePathForKey(const QString &key) const
{
    // The digest gives a name of fixed length, 40 hex digits, however long the address is. The
    // same key always leads to the same path, so adding a picture again replaces its file.
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(m_documentsDirectory).filePath(QStringLiteral("image-") + QString::fromLatin1(digest));
}

bool ImageCache::isRemoteFileCached(const QString &address)
{
    const QString key = makeKeyFromUrl(address);
    const auto found = m_dictCache.constFind(key);
    if (found == m_dictCache.constEnd())
        return false;
    if (QFileInfo::exists(found->toString()))
        return true;
    // Saved at once, so the stale entry does not return with the next start.
    m_dictCache.remove(key);
    writeIndex();
    return false;
}

std::optional<QByteArray> ImageCache::getCachedRemoteFile(const QString &address)
{
    // An unknown key yields an empty path. Unlike isRemoteFileCached(), this method leaves the
    // index alone when the file has gone.
    const QString path = m_dictCache.value(makeKeyFromUrl(address)).toString();
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool ImageCache::addRemoteFileToCache(const QString &address, const QByteArray &data)
{
    if (kit::Paths::lastPathComponent(address).isEmpty())
        return false;
    const QString key = makeKeyFromUrl(address);
    const QString path = filePathForKey(key);
    // QSaveFile puts the data in place only on commit(), so a failed write leaves an earlier
    // picture under this path intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return false;
    m_dictCache.insert(key, path);
    writeIndex();
    return true;
}

void ImageCache::clearCache()
{
    // erase() already returns the next entry, so the iterator advances by hand only when an entry
    // stays.
    for (auto it = m_dictCache.begin(); it != m_dictCache.end();) {
        const QString path = it.value().toString();
        // A file that is gone needs no deleting; its entry goes too.
        if (!QFileInfo::exists(path) || QFile::remove(path))
            it = m_dictCache.erase(it);
        else
            ++it;
    }
    writeIndex();
}

qint64 ImageCache::bytesInCache() const
{
    qint64 total = 0;
    for (const QVariant &path : m_dictCache)
        total += QFileInfo(path.toString()).size();
    return total;
}

void ImageCache::writeIndex()
{
    // A failed write is only logged; the map in memory stays in use, and the next change writes it
    // whole again.
    if (!kit::PropertyList::write(m_cacheFileUrl, m_dictCache))
        kit::log(QStringLiteral("Could not write %1").arg(m_cacheFileUrl));
}
