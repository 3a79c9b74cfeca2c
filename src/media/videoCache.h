#pragma once

#include <QString>
#include <QVariantMap>

// The index of finished video downloads, kept in "videocache.plist" in the
// caches folder. Each entry, stored under the key of its link, names the
// video file, the link and the display name. One index per process.
class videoCache
{
public:
    static videoCache &instance();

    bool isRemoteFileCached(const QString &link) const;
    QString getCachedRemoteFilePath(const QString &link) const;
    bool addRemoteFileToCache(const QString &link, const QString &filePath, const QString &videoName);
    bool removeRemoteFileFromCache(const QString &link);
    double bytesInRemoteFile(const QString &link) const;
    static QString makeKeyFromUrl(const QString &link);

    // The entries in the index's own (key) order; the Downloads tab lists them.
    const QVariantMap &dictCache() const { return m_dictCache; }
    const QString &directory() const { return m_directory; }

    videoCache(const videoCache &) = delete;
    videoCache &operator=(const videoCache &) = delete;

private:
    videoCache();
    bool write() const;

    QString m_directory;
    QString m_indexPath;
    QVariantMap m_dictCache;
};
