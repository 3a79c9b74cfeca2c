/*
 * Checks two kinds of helper: one that returns the caches folder and creates it on demand, and two
 * that cut the last component and the extension out of a path. The cutting goes by the text alone,
 * so web addresses pass through the same rules as file paths.
 */
#include "kit/foundation/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(Paths, CachesFolderIsTheCacheLocationAndExistsAfterFirstUse)
{
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // With the folder deleted first, finding it afterwards shows that cachesDirectory() created
    // it.
    QDir(expected).removeRecursively();
    EXPECT_EQ(kit::Paths::cachesDirectory(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
}

TEST(Paths, LastComponentAndExtensionFollowTextRules)
{
    // A query string is not cut off, so it ends up in both results. A trailing slash is ignored, a
    // dot in a folder name does not count, and of several dots the last one decides, so
    // archive.tar.gz gives gz. A leading dot starts a name, not an extension.
    const struct {
        QString path;
        QString last;
        QString extension;
    } cases[] = {
        { QStringLiteral("http://h/media/clip.mp4"), QStringLiteral("clip.mp4"), QStringLiteral("mp4") },
        { QStringLiteral("http://h/media/clip.mp4?x=1"), QStringLiteral("clip.mp4?x=1"), QStringLiteral("mp4?x=1") },
        { QStringLiteral("http://h/media/clip.MP4"), QStringLiteral("clip.MP4"), QStringLiteral("MP4") },
        { QStringLiteral("/tmp/dir/"), QStringLiteral("dir"), QString() },
        { QStringLiteral("/tmp/a.b/file"), QStringLiteral("file"), QString() },
        { QStringLiteral("archive.tar.gz"), QStringLiteral("archive.tar.gz"), QStringLiteral("gz") },
        { QStringLiteral("/tmp/.hidden"), QStringLiteral(".hidden"), QString() },
        { QStringLiteral("/"), QStringLiteral("/"), QString() },
        { QString(), QString(), QString() },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(kit::Paths::lastPathComponent(c.path), c.last) << c.path.toStdString();
        EXPECT_EQ(kit::Paths::pathExtension(c.path), c.extension) << c.path.toStdString();
    }
}
