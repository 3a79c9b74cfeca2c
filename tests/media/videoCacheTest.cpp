// The video index: its key rule, its file "videocache.plist" and the entry
// rules. Every test runs in its own process with its own caches folder, so
// the index is read afresh from what the test put there.
#include "media/videoCache.h"

#include <kit/foundation/Paths.h>
#include <kit/foundation/PropertyList.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Checks videoCache from two sides: the answers of its shared instance and the property list it
// keeps on disk. Entries go in through addRemoteFileToCache under a key made from the link, and
// the tests then read the plist back with kit::PropertyList to see that memory and disk agree. The
// index and the small video files lie side by side in the caches folder. Tests that prepare an
// index file themselves write it before they first call videoCache::instance(), because the index
// is read on first use.
QString indexPath()
{
    return QDir(kit::Paths::cachesDirectory()).filePath(QStringLiteral("videocache.plist"));
}

// Returns the full path, the form in which the index stores it. The QFile closes when the function
// returns, so the bytes are on disk before a caller asks for the size. WriteOnly truncates, so
// reusing a name replaces the earlier content.
QString makeVideoFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(kit::Paths::cachesDirectory()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

struct KeyCase {
    const char *name;
    const char *link;
    const char *key;
    // The case's name in test output instead of its bytes.
    friend void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }
};

class videoCacheKey : public testing::TestWithParam<KeyCase> { };

TEST_P(videoCacheKey, ReplacesEverySlashAndColonByADot)
{
    EXPECT_EQ(videoCache::makeKeyFromUrl(QString::fromUtf8(GetParam().link)), QString::fromUtf8(GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(Links, videoCacheKey,
    testing::Values(KeyCase { "HostAndPort", "http://127.0.0.1:8723/media/goal.mp4", "http...127.0.0.1.8723.media.goal.mp4" },
        KeyCase { "Query", "https://a/b/c.mp4?x=1", "https...a.b.c.mp4?x=1" }, KeyCase { "NoSeparators", "plain", "plain" },
        KeyCase { "Empty", "", "" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(videoCache, AddedEntryIsWrittenToTheIndexFile)
{
    videoCache &cache = videoCache::instance();
    const QString link = QStringLiteral("http://host/v/goal.mp4");
    const QString path = makeVideoFile(QStringLiteral("100.mp4"), "abc");
    ASSERT_TRUE(cache.addRemoteFileToCache(link, path, QStringLiteral("Goal")));

    EXPECT_TRUE(cache.isRemoteFileCached(link));
    EXPECT_EQ(cache.getCachedRemoteFilePath(link), path);
    // Read from the file instead of the cache, so the test fails if an added entry stays in memory
    // and is not saved at once.
    const QVariantMap onDisk = kit::PropertyList::read(indexPath());
    const QVariantMap expected { { QStringLiteral("file_path"), path }, { QStringLiteral("file_url"), link },
        { QStringLiteral("video_name"), QStringLiteral("Goal") } };
    // Compares the whole map, so a missing field fails, and so does an extra one.
    EXPECT_EQ(onDisk.value(QStringLiteral("http...host.v.goal.mp4")).toMap(), expected);
}

TEST(videoCache, EntryWithoutNameHasNoNameKey)
{
    videoCache &cache = videoCache::instance();
    const QString link = QStringLiteral("http://host/nameless.mp4");
    ASSERT_TRUE(cache.addRemoteFileToCache(link, makeVideoFile(QStringLiteral("101.mp4"), "x"), QString()));
    const QVariantMap entry = kit::PropertyList::read(indexPath()).value(videoCache::makeKeyFromUrl(link)).toMap();
    // QVariantMap keeps its keys sorted, so this list has a fixed order. A null name must leave
    // "video_name" out altogether, not store it empty.
    EXPECT_EQ(entry.keys(), (QStringList { QStringLiteral("file_path"), QStringLiteral("file_url") }));
}

TEST(videoCache, AddRefusesAnAbsentLinkOrPath)
{
    videoCache &cache = videoCache::instance();
    EXPECT_FALSE(cache.addRemoteFileToCache(QString(), QStringLiteral("/tmp/x.mp4"), QStringLiteral("n")));
    EXPECT_FALSE(cache.addRemoteFileToCache(QStringLiteral("http://h/x.mp4"), QString(), QStringLiteral("n")));
    EXPECT_TRUE(cache.dictCache().isEmpty());
    // A refused add must not write an empty index either. This holds because the test's caches
    // folder starts without one.
    EXPECT_FALSE(QFileInfo::exists(indexPath()));
}

TEST(videoCache, LinksSharingAKeyShareOneEntryAndTheLaterWins)
{
    videoCache &cache = videoCache::instance();
    const QString first = makeVideoFile(QStringLiteral("1.mp4"), "1");
    const QString second = makeVideoFile(QStringLiteral("2.mp4"), "2");
    cache.addRemoteFileToCache(QStringLiteral("http://a/b.mp4"), first, QStringLiteral("first"));
    // Both links give the key "http...a.b.mp4": the slash before "b.mp4" in the first becomes the
    // dot that the second already has. The second add therefore overwrites the first entry, and
    // looking up the first link returns the second file.
    cache.addRemoteFileToCache(QStringLiteral("http://a.b.mp4"), second, QStringLiteral("second"));
    EXPECT_EQ(cache.dictCache().size(), 1);
    EXPECT_EQ(cache.getCachedRemoteFilePath(QStringLiteral("http://a/b.mp4")), second);
}

TEST(videoCache, ReadsTheIndexFileOnFirstUse)
{
    const QString path = makeVideoFile(QStringLiteral("7.mp4"), QByteArray(2048, 'v'));
    const QVariantMap entry { { QStringLiteral("file_path"), path }, { QStringLiteral("file_url"), QStringLiteral("http://h/7.mp4") } };
    // Has to come before the first videoCache::instance() in this process, or the entry would be
    // missed.
    ASSERT_TRUE(kit::PropertyList::write(indexPath(), { { QStringLiteral("http...h.7.mp4"), entry } }));

    videoCache &cache = videoCache::instance();
    EXPECT_TRUE(cache.isRemoteFileCached(QStringLiteral("http://h/7.mp4")));
    EXPECT_DOUBLE_EQ(cache.bytesInRemoteFile(QStringLiteral("http://h/7.mp4")), 2048.0);
}

TEST(videoCache, UnreadableIndexFileGivesAnEmptyIndex)
{
    QFile file(indexPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no property list");
    // Closing flushes the text, so the cache meets the broken content and not an empty file.
    file.close();
    EXPECT_TRUE(videoCache::instance().dictCache().isEmpty());
}

TEST(videoCache, RemoveDeletesTheFileAndTheEntry)
{
    videoCache &cache = videoCache::instance();
    const QString link = QStringLiteral("http://h/del.mp4");
    const QString path = makeVideoFile(QStringLiteral("3.mp4"), "bytes");
    cache.addRemoteFileToCache(link, path, QStringLiteral("del"));

    EXPECT_TRUE(cache.removeRemoteFileFromCache(link));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(cache.isRemoteFileCached(link));
    EXPECT_FALSE(kit::PropertyList::read(indexPath()).contains(videoCache::makeKeyFromUrl(link)));
}

TEST(videoCache, RemoveKeepsAnEntryWhoseFileIsMissing)
{
    videoCache &cache = videoCache::instance();
    const QString link = QStringLiteral("http://h/gone.mp4");
    const QString path = makeVideoFile(QStringLiteral("4.mp4"), "bytes");
    cache.addRemoteFileToCache(link, path, QStringLiteral("gone"));
    // Deletes the file behind the cache's back. Removal then reports false and keeps the entry, so
    // the link still counts as cached although its size reads as 0. A link that was never added
    // also gives false.
    QFile::remove(path);

    EXPECT_FALSE(cache.removeRemoteFileFromCache(link));
    EXPECT_TRUE(cache.isRemoteFileCached(link));
    EXPECT_DOUBLE_EQ(cache.bytesInRemoteFile(link), 0.0);
    EXPECT_FALSE(cache.removeRemoteFileFromCache(QStringLiteral("http://h/never.mp4")));
}

} // namespace
