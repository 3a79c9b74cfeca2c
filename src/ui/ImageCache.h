#pragma once
// The process-wide store of downloaded pictures: files in the caches folder,
// indexed by "imagecache.plist" (key: the address with "/" and then ":"
// replaced by "."; value: the absolute path of the cached file).
#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <optional>

class ImageCache {
public:
    static ImageCache &instance();

    static QString makeKeyFromUrl(const QString &address);
    // True when the address is indexed and its file is still there; an entry
    // whose file has disappeared is dropped.
    bool isRemoteFileCached(const QString &address);
    // The bytes of the indexed file; none when not indexed or unreadable.
    std::optional<QByteArray> getCachedRemoteFile(const QString &address);
    bool addRemoteFileToCache(const QString &address, const QByteArray &data);
    // Deletes the cached files and their entries; an entry whose file could
    // not be deleted stays.
    void clearCache();
    // The total size of the cached files, past 2 GiB as well.
    qint64 bytesInCache() const;

    QString documentsDirectory() const { return m_documentsDirectory; }
    QString cacheFileUrl() const { return m_cacheFileUrl; }

private:
    ImageCache();
    // Each key has a file of its own, so two addresses ending in the same
    // file name never share (and overwrite) one file.
    QString filePathForKey(const QString &key) const;
    void writeIndex();

    QString m_documentsDirectory;
    QString m_cacheFileUrl;
    QVariantMap m_dictCache;
};
