/*
 * These tests run saves into the album folder against real files and check the bytes, the names
 * and the completion. The fixture empties the album, writes a source video into a temporary folder
 * and pumps the event loop until the completion has run. Saving works in the background, so a test
 * must wait before it looks at the album or at captured variables.
 */
#include "kit/media/PhotoAlbum.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include "support/UIDriver.h"

#include <gtest/gtest.h>

namespace {

class PhotoAlbumTest : public ::testing::Test {
protected:
    // The album folder outlives a single test, and a leftover 1700000000.mp4 would change the
    // names that the next test expects.
    void SetUp() override { QDir(kit::PhotoAlbum::albumPath()).removeRecursively(); }

    QString makeVideo(const QByteArray &bytes)
    {
        const QString path = source.filePath(QStringLiteral("1700000000.mp4"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Saves and waits for the completion; returns its error text.
    QString save(const QString &path)
    {
        // The placeholder differs from the empty text that means success, so a completion that
        // never comes cannot pass as a good save.
        QString error = QStringLiteral("<no completion>");
        bool done = false;
        kit::PhotoAlbum::saveVideo(path, &context, [&](const QString &e) {
            error = e;
            done = true;
        });
        EXPECT_TRUE(UIDriver::runUntil([&] { return done; }, 5000));
        return error;
    }

    QTemporaryDir source;
    QObject context;
};

TEST_F(PhotoAlbumTest, CopiesIntoTheVideosFolderUnderUniqueNames)
{
    const QString path = makeVideo(QByteArrayLiteral("first video"));
    EXPECT_EQ(save(path), QString());
    EXPECT_EQ(save(path), QString());
    QDir album(kit::PhotoAlbum::albumPath());
    const QStringList names = album.entryList(QDir::Files, QDir::Name);
    // Names sort by character and '-' comes before '.', so the suffixed second copy is first in
    // the list and is the one read back below.
    EXPECT_EQ(names, (QStringList { QStringLiteral("1700000000-1.mp4"), QStringLiteral("1700000000.mp4") }));
    QFile copy(album.filePath(names.first()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArrayLiteral("first video"));
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(PhotoAlbumTest, AMissingFileCompletesWithAnError)
{
    EXPECT_FALSE(save(source.filePath(QStringLiteral("gone.mp4"))).isEmpty());
    EXPECT_TRUE(QDir(kit::PhotoAlbum::albumPath()).entryList(QDir::Files).isEmpty());
}

TEST_F(PhotoAlbumTest, NoCompletionReachesAContextThatWentAway)
{
    const QString path = makeVideo(QByteArrayLiteral("x"));
    bool called = false;
    {
        QObject shortLived;
        kit::PhotoAlbum::saveVideo(path, &shortLived, [&](const QString &) { called = true; });
    }
    // The copy itself still happens; only the call back is dropped.
    QThreadPool::globalInstance()->waitForDone();
    // The order matters: the pool must finish first, so that a call back it had queued would be
    // delivered here and set the flag.
    QCoreApplication::processEvents();
    EXPECT_FALSE(QDir(kit::PhotoAlbum::albumPath()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(called);
}

} // namespace
