/*
 * Checks the image cache against its real folder, where a property list maps a key made from each
 * address to the path of the stored file. Tests add bytes through the shared instance, then
 * compare its answers with that list and with the files themselves. Some remove or resize a stored
 * file directly, to see that the answers follow the file system.
 */
#include "ui/ImageCache.h"

#include <kit/foundation/Paths.h>
#include <kit/foundation/PropertyList.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class ImageCacheTest : public ::testing::Test {
protected:
    // The cache is one shared instance with files on disk, so entries left by an earlier run would
    // upset exact checks such as the byte totals.
    void SetUp() override { cache().clearCache(); }
    void TearDown() override { cache().clearCache(); }
    static ImageCache &cache() { return ImageCache::instance(); }
    static QVariantMap indexOnDisk() { return kit::PropertyList::read(cache().cacheFileUrl()); }
};

} // namespace

TEST(ImageCacheKey, ReplacesSlashesThenColonsByDots)
{
    // The colon and both slashes of "://" turn into one dot each, hence three in a row; the dots
    // and the @ already there stay.
    EXPECT_EQ(ImageCache::makeKeyFromUrl(QStringLiteral("http://img.example/a/b@2x.png")), QStringLiteral("http...img.example.a.b@2x.png"));
    EXPECT_EQ(ImageCache::makeKeyFromUrl(QStringLiteral("http://h:81/p")), QStringLiteral("http...h.81.p"));
}

TEST_F(ImageCacheTest, TheIndexLivesInTheCachesFolder)
{
    EXPECT_EQ(cache().documentsDirectory(), kit::Paths::cachesDirectory());
    EXPECT_EQ(cache().cacheFileUrl(), QDir(kit::Paths::cachesDirectory()).filePath(QStringLiteral("imagecache.plist")));
}

TEST_F(ImageCacheTest, AnAddedFileIsIndexedOnDiskAndReadBackExactly)
{
    const QString address = QStringLiteral("http://img.example/players/7.png");
    // 26 bytes are 8 of signature, 17 of text and the literal's closing zero, so a zero byte has
    // to survive the round trip as well.
    const QByteArray bytes("\x89PNG\r\n\x1a\nbytes as received", 26);
    ASSERT_TRUE(cache().addRemoteFileToCache(address, bytes));
    EXPECT_TRUE(cache().isRemoteFileCached(address));
    EXPECT_EQ(cache().getCachedRemoteFile(address), bytes);

    const QVariantMap index = indexOnDisk();
    const QString path = index.value(ImageCache::makeKeyFromUrl(address)).toString();
    EXPECT_TRUE(QFileInfo(path).isAbsolute());
    EXPECT_TRUE(path.startsWith(cache().documentsDirectory()));
    EXPECT_EQ(cache().bytesInCache(), bytes.size());
}

TEST_F(ImageCacheTest, TwoAddressesEndingInTheSameNameKeepTheirOwnFiles)
{
    const QString first = QStringLiteral("http://img.example/clubs/1/photo@2x.png");
    const QString second = QStringLiteral("http://img.example/clubs/2/photo@2x.png");
    ASSERT_TRUE(cache().addRemoteFileToCache(first, "first club"));
    ASSERT_TRUE(cache().addRemoteFileToCache(second, "second club"));
    EXPECT_EQ(cache().getCachedRemoteFile(first), QByteArray("first club"));
    EXPECT_EQ(cache().getCachedRemoteFile(second), QByteArray("second club"));
    // 10 bytes of "first club" and 11 of "second club": both files are counted, though their names
    // end alike.
    EXPECT_EQ(cache().bytesInCache(), 21);
}

TEST_F(ImageCacheTest, AnIndexedFileThatDisappearedIsNotCachedAnyMore)
{
    const QString address = QStringLiteral("http://img.example/gone.png");
    ASSERT_TRUE(cache().addRemoteFileToCache(address, "x"));
    const QString path = indexOnDisk().value(ImageCache::makeKeyFromUrl(address)).toString();
    ASSERT_TRUE(QFile::remove(path));

    EXPECT_FALSE(cache().isRemoteFileCached(address));
    EXPECT_FALSE(cache().getCachedRemoteFile(address));
    EXPECT_FALSE(indexOnDisk().contains(ImageCache::makeKeyFromUrl(address)));
}

TEST_F(ImageCacheTest, AnAddressWithoutALastPathComponentIsNotStored)
{
    EXPECT_FALSE(cache().addRemoteFileToCache(QString(), "x"));
    EXPECT_TRUE(indexOnDisk().isEmpty());
}

TEST_F(ImageCacheTest, ClearingDeletesTheFilesAndEmptiesTheIndexOnDisk)
{
    QStringList paths;
    for (int i = 0; i < 3; ++i) {
        const QString address = QStringLiteral("http://img.example/%1.png").arg(i);
        ASSERT_TRUE(cache().addRemoteFileToCache(address, QByteArray(100, 'a')));
        paths << indexOnDisk().value(ImageCache::makeKeyFromUrl(address)).toString();
    }
    // One file already gone: its entry goes as well.
    QFile::remove(paths.first());
    // Three files of 100 bytes were added and one is gone, so 200 shows that a vanished file
    // counts for nothing.
    EXPECT_EQ(cache().bytesInCache(), 200);

    cache().clearCache();
    EXPECT_TRUE(indexOnDisk().isEmpty());
    EXPECT_EQ(cache().bytesInCache(), 0);
    for (const QString &path : paths)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(ImageCacheTest, ReportsTheTrueSizeOfACachePastTwoGibibytes)
{
    // Two sparse files, each just over the 32-bit range on its own and
    // together: the figure is their byte count, not a wrapped one.
    const qint64 large = (qint64(1) << 32) + 5;
    for (const char *name : { "a", "b" }) {
        const QString address = QStringLiteral("http://img.example/large/%1.png").arg(QLatin1String(name));
        ASSERT_TRUE(cache().addRemoteFileToCache(address, "x"));
        // Growing the stored file past its one added byte shows that the total comes from the
        // files' present sizes.
        QFile file(indexOnDisk().value(ImageCache::makeKeyFromUrl(address)).toString());
        ASSERT_TRUE(file.resize(large));
    }
    // 2 * (4294967296 + 5) = 8589934602, where a 32-bit total would wrap to 10.
    EXPECT_EQ(cache().bytesInCache(), 2 * large);
}
