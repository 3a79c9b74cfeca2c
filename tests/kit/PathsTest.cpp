/*
 * Checks the caches folder against the real disk, and the splitting of paths as plain text, for
 * which no file has to exist.
 */
#include "kit/foundation/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

// The folder earlier versions used, before the application had an
// organisation name (the tests' main sets one): the caches stay there.
TEST(Paths, CachesFolderIsNamedAfterTheApplicationAloneAndExistsAfterFirstUse)
{
    // Without an organisation name the expected path would prove nothing, as there would be none
    // to leave out.
    ASSERT_FALSE(QCoreApplication::organizationName().isEmpty());
    const QString expected
        = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QLatin1Char('/') + QCoreApplication::applicationName();
    // Deletes the folder with its contents, so that its existence below shows that cachesDirectory
    // created it.
    QDir(expected).removeRecursively();
    EXPECT_EQ(kit::Paths::cachesDirectory(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
}

TEST(Paths, LastComponentAndExtensionFollowTextRules)
{
    // The extension comes from the last component alone, so the dot in a.b does not count. A query
    // is not cut off, a leading dot starts a name and not an extension, and a trailing slash is
    // dropped unless the path is only a slash.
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
