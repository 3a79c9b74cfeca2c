// The Downloads tab through the UI driver, downloading for real from a
// loopback server that can hold a video half-way.
#include "TrickleServer.h"
#include "media/VideoDownloader.h"
#include "media/videoCache.h"
#include "media/videoDownloadsController.h"

#include "support/UIDriver.h"

#include <kit/foundation/Dates.h>
#include <kit/foundation/NotificationCenter.h>
#include <kit/foundation/Paths.h>
#include <kit/foundation/PropertyList.h>
#include <kit/foundation/Strings.h>
#include <kit/media/MoviePlayerViewController.h>
#include <kit/media/PhotoAlbum.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/TabBarItem.h>
#include <kit/ui/TableView.h>
#include <kit/ui/Window.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The sizes in the tab's texts use this same unit: a file of 3 * MB reads "3.000 mb".
const int MB = 1024 * 1024;

// The contents are filler. The tests compare sizes and never decode the file as a video.
QByteArray bytes(int size, char fill = 'v')
{
    return QByteArray(size, fill);
}

// Makes the Downloads controller in SetUp but leaves it out of the window until show(). A test can
// therefore queue videos before the tab has been opened. The server is the first member and so is
// destroyed last, after the controller that downloads from it.
class DownloadsTab : public testing::Test {
protected:
    void SetUp() override
    {
        // A new download's file is named after the current time, so the frozen clock makes the
        // name known: 1700000000.mp4. The setting outlives the fixture, which is why TearDown
        // clears it.
        kit::Dates::setNowForTesting(1700000000);
        downloads = kit::ViewController::create<videoDownloadsController>();
        navigation = kit::ViewController::create<kit::NavigationController>(downloads);
    }
    void TearDown() override { kit::Dates::clearNowForTesting(); }

    void show()
    {
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }
    void serve(const QString &path, int size, bool held = false, bool announceLength = true)
    {
        // The values follow the order of the File fields: body, announced length, status, held,
        // first part. A held file of 1 MB stops after 65536 bytes. A file smaller than that fits
        // into the first part whole.
        server.serve(path, { bytes(size), announceLength, 200, held, 64 * 1024 });
    }
    void queue(const QString &path, const QString &name)
    {
        // An empty path gives a null link rather than the server's address, to stand for a video
        // without one.
        const QString link = path.isEmpty() ? QString() : server.url(path);
        // The same notification the web viewer's save offer posts. The call waits until it has
        // been delivered, so the badge and the rows can be checked as soon as queue() returns.
        kit::NotificationCenter::defaultCenter().postOnMainThreadAndWait(QStringLiteral("NSNotificationSaveVideoInGallery"),
            QVariantMap { { QStringLiteral("video_url"), link }, { QStringLiteral("video_name"), name } });
    }
    kit::TableView *table() { return downloads->tableView(); }
    // Section 0 holds the saved videos, section 1 the running and waiting downloads. The texts
    // come from the cells, as a user would read them.
    QStringList rows(int section)
    {
        QStringList texts;
        for (int row = 0; row < driver.numberOfRows(table(), section); ++row)
            texts << driver.cellText(table(), kit::IndexPath::forRow(row, section));
        return texts;
    }
    QString badge() { return downloads->tabBarItem()->badgeValue(); }
    // The running download is the first row of section 1. Its detail text stays empty until
    // progress has come in, so the tests wait for a non-empty text to know that the download is
    // under way.
    QString progressText() { return driver.cellDetail(table(), kit::IndexPath::forRow(0, 1)); }
    QString videoPath(const QString &name) { return QDir(kit::Paths::cachesDirectory()).filePath(name); }

    TrickleServer server;
    kit::Window window;
    UIDriver driver { &window };
    std::shared_ptr<videoDownloadsController> downloads;
    std::shared_ptr<kit::NavigationController> navigation;
};

TEST_F(DownloadsTab, WithNothingSavedOrQueuedShowsTwoEmptySectionsAndNoEditButton)
{
    show();
    EXPECT_EQ(driver.numberOfSections(table()), 2);
    EXPECT_EQ(driver.numberOfRows(table(), 0), 0);
    EXPECT_EQ(driver.numberOfRows(table(), 1), 0);
    EXPECT_EQ(driver.headerTitle(table(), 0), kit::Strings::localized(QStringLiteral("NSLocalizedStringTableViewTitleDownloaded")));
    EXPECT_EQ(driver.headerTitle(table(), 1), kit::Strings::localized(QStringLiteral("NSLocalizedStringTableViewTitleDownloads")));
    EXPECT_EQ(downloads->navigationItem()->rightBarButtonItem(), nullptr);
    // QString treats null and empty as equal here, so either one passes as no badge.
    EXPECT_EQ(badge(), QString());
    EXPECT_EQ(downloads->title(), kit::Strings::localized(QStringLiteral("UIViewControllerTitleDownloads")));
}

TEST_F(DownloadsTab, QueuedVideosDownloadOneAtATimeWithProgressAndMoveToTheSavedSection)
{
    // Both files are held. If the second were not, it could finish right after the first and leave
    // section 1 before the checks on its row and the badge are made.
    serve(QStringLiteral("/first.mp4"), 3 * MB, true);
    serve(QStringLiteral("/second.mp4"), MB / 2, true);
    show();
    queue(QStringLiteral("/first.mp4"), QStringLiteral("First"));
    queue(QStringLiteral("/second.mp4"), QStringLiteral("Second"));

    EXPECT_EQ(badge(), QStringLiteral("2"));
    EXPECT_EQ(rows(1), (QStringList { QStringLiteral("First"), QStringLiteral("Second") }));
    ASSERT_TRUE(UIDriver::runUntil([&] { return !progressText().isEmpty(); }, 60000));
    // How much has arrived by now depends on timing, so the first number may be anything with
    // three decimals. The total is fixed by the announced length: 3 * MB gives 3.000.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d{3}/3\\.000 mb$")).match(progressText()).hasMatch()) << progressText().toStdString();
    // The second video is still waiting: it has no progress text, and the server has not been
    // asked for it.
    EXPECT_EQ(driver.cellDetail(table(), kit::IndexPath::forRow(1, 1)), QString());
    EXPECT_EQ(server.requestCount(QStringLiteral("/second.mp4")), 0);

    server.release(QStringLiteral("/first.mp4"));
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.numberOfRows(table(), 0) == 1; }, 60000));
    EXPECT_EQ(rows(0), QStringList { QStringLiteral("First") });
    EXPECT_EQ(driver.cellDetail(table(), kit::IndexPath::forRow(0, 0)), QStringLiteral("3.000 mb"));
    EXPECT_EQ(driver.accessory(table(), kit::IndexPath::forRow(0, 0)), kit::TableViewCell::AccessoryType::DetailDisclosureButton);
    EXPECT_EQ(rows(1), QStringList { QStringLiteral("Second") });
    EXPECT_EQ(badge(), QStringLiteral("1"));
    // Waited for rather than checked at once, since the request travels over a real socket after
    // the first video has moved.
    ASSERT_TRUE(UIDriver::runUntil([&] { return server.requestCount(QStringLiteral("/second.mp4")) == 1; }, 60000));
}

TEST_F(DownloadsTab, TheProgressLineAppearsWhollyInsideTheRunningRow)
{
    serve(QStringLiteral("/held.mp4"), MB, true);
    show();
    queue(QStringLiteral("/held.mp4"), QStringLiteral("Held"));
    ASSERT_TRUE(UIDriver::runUntil([&] { return !progressText().isEmpty(); }, 60000));

    // Fetched only after the progress text has appeared, so that this is the cell of the running
    // row.
    kit::TableViewCell *cell = table()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 1));
    ASSERT_NE(cell, nullptr);
    // Laid out again for two lines: title above, progress below, both in the row.
    ASSERT_TRUE(UIDriver::runUntil([&] { return cell->detailTextLabel()->frame().bottom() <= cell->frame().height(); }, 60000))
        << cell->detailTextLabel()->frame().bottom() << " > " << cell->frame().height();
    // The right side is where a title centred alone in the row would start. In a row 44 high with
    // a title 20 high that is 12, so a smaller top means the title moved up to make room for the
    // progress line.
    EXPECT_LT(cell->textLabel()->frame().top(), (cell->frame().height() - cell->textLabel()->frame().height()) / 2);
    EXPECT_GE(cell->textLabel()->frame().top(), 0);
}

TEST_F(DownloadsTab, QueuingAnotherVideoLeavesTheRunningDownloadRunning)
{
    serve(QStringLiteral("/long.mp4"), 2 * MB, true);
    // Not held, so it finishes by itself once its turn comes after the release.
    serve(QStringLiteral("/next.mp4"), 1000);
    show();
    queue(QStringLiteral("/long.mp4"), QStringLiteral("Long"));
    ASSERT_TRUE(UIDriver::runUntil([&] { return !progressText().isEmpty(); }, 60000));

    queue(QStringLiteral("/next.mp4"), QStringLiteral("Next"));
    server.release(QStringLiteral("/long.mp4"));
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.numberOfRows(table(), 0) == 2; }, 60000));

    // A restart would show as a second request. The exact size on disk also rules out a file cut
    // short or written twice over.
    EXPECT_EQ(server.requestCount(QStringLiteral("/long.mp4")), 1);
    EXPECT_EQ(QFileInfo(videoCache::instance().getCachedRemoteFilePath(server.url(QStringLiteral("/long.mp4")))).size(), 2 * MB);
}

TEST_F(DownloadsTab, OpeningTheTabDoesNotRestartADownloadQueuedBefore)
{
    serve(QStringLiteral("/early.mp4"), MB, true);
    queue(QStringLiteral("/early.mp4"), QStringLiteral("Early"));
    EXPECT_EQ(badge(), QStringLiteral("1"));
    // The download must really be running before the tab opens. Otherwise a start caused by
    // opening it would look just like the first one.
    ASSERT_TRUE(UIDriver::runUntil([&] { return server.requestCount(QStringLiteral("/early.mp4")) == 1; }, 60000));

    show();
    EXPECT_EQ(rows(1), QStringList { QStringLiteral("Early") });
    server.release(QStringLiteral("/early.mp4"));
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.numberOfRows(table(), 0) == 1; }, 60000));
    EXPECT_EQ(server.requestCount(QStringLiteral("/early.mp4")), 1);
}

TEST_F(DownloadsTab, DeletingAWaitingDownloadLeavesTheRunningOneAlone)
{
    serve(QStringLiteral("/a.mp4"), MB, true);
    serve(QStringLiteral("/b.mp4"), 1000);
    serve(QStringLiteral("/c.mp4"), 1000);
    show();
    queue(QStringLiteral("/a.mp4"), QStringLiteral("A"));
    queue(QStringLiteral("/b.mp4"), QStringLiteral("B"));
    queue(QStringLiteral("/c.mp4"), QStringLiteral("C"));
    ASSERT_TRUE(UIDriver::runUntil([&] { return !progressText().isEmpty(); }, 60000));

    // Row 0 is the running video, so row 1 is B, the first waiting one. The swipe has to come
    // first, as it brings up the confirmation that is tapped next.
    ASSERT_TRUE(driver.swipeRow(table(), kit::IndexPath::forRow(1, 1)));
    ASSERT_TRUE(driver.tapDeleteConfirmation(table(), kit::IndexPath::forRow(1, 1)));

    EXPECT_EQ(rows(1), (QStringList { QStringLiteral("A"), QStringLiteral("C") }));
    EXPECT_EQ(badge(), QStringLiteral("2"));
    server.release(QStringLiteral("/a.mp4"));
    // A and C are the two that get saved. The request counts then show that A was not started over
    // and that B was skipped without being fetched.
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.numberOfRows(table(), 0) == 2; }, 60000));
    EXPECT_EQ(server.requestCount(QStringLiteral("/a.mp4")), 1);
    EXPECT_EQ(server.requestCount(QStringLiteral("/b.mp4")), 0);
}

TEST_F(DownloadsTab, DeletingTheRunningDownloadRemovesItsFileAndStartsTheNext)
{
    serve(QStringLiteral("/a.mp4"), MB, true);
    serve(QStringLiteral("/b.mp4"), MB, true);
    show();
    queue(QStringLiteral("/a.mp4"), QStringLiteral("A"));
    queue(QStringLiteral("/b.mp4"), QStringLiteral("B"));
    ASSERT_TRUE(UIDriver::runUntil([&] { return !progressText().isEmpty(); }, 60000));
    // The file is on disk while the download is still running. Without this check, its absence
    // after the delete would prove nothing.
    ASSERT_TRUE(QFileInfo::exists(videoPath(QStringLiteral("1700000000.mp4"))));

    ASSERT_TRUE(driver.swipeRow(table(), kit::IndexPath::forRow(0, 1)));
    ASSERT_TRUE(driver.tapDeleteConfirmation(table(), kit::IndexPath::forRow(0, 1)));

    EXPECT_EQ(rows(1), QStringList { QStringLiteral("B") });
    EXPECT_EQ(badge(), QStringLiteral("1"));
    // No waiting here: the partial file must be gone by the time the tap returns. The start of the
    // next download is waited for, as that needs the network.
    EXPECT_FALSE(QFileInfo::exists(videoPath(QStringLiteral("1700000000.mp4"))));
    ASSERT_TRUE(UIDriver::runUntil([&] { return server.requestCount(QStringLiteral("/b.mp4")) == 1; }, 60000));
}

TEST_F(DownloadsTab, AServerWithoutLengthShowsANegativeZeroExpectedSize)
{
    serve(QStringLiteral("/stream.mp4"), MB, true, false);
    show();
    queue(QStringLiteral("/stream.mp4"), QStringLiteral("Stream"));
    ASSERT_TRUE(UIDriver::runUntil([&] { return !progressText().isEmpty(); }, 60000));
    // The unknown size is a negative number of bytes too small to show in megabytes. For example,
    // -1 / 1048576 printed with three decimals gives -0.000, sign included.
    EXPECT_TRUE(progressText().endsWith(QStringLiteral("/-0.000 mb"))) << progressText().toStdString();
}

TEST_F(DownloadsTab, FailedDownloadsAreDroppedAndTheNextStarts)
{
    // An empty body and status 404. The fields left out keep their defaults, so the reply is not
    // held.
    server.serve(QStringLiteral("/missing.mp4"), { {}, true, 404 });
    serve(QStringLiteral("/fine.mp4"), 5000);
    show();
    // The two failing entries come first, so the good video is reached only if both are dropped
    // from the queue.
    queue(QString(), QStringLiteral("No link"));
    queue(QStringLiteral("/missing.mp4"), QStringLiteral("Missing"));
    queue(QStringLiteral("/fine.mp4"), QStringLiteral("Fine"));

    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.numberOfRows(table(), 1) == 0; }, 60000));
    EXPECT_EQ(rows(0), QStringList { QStringLiteral("Fine") });
    EXPECT_EQ(badge(), QString());
}

// Starts with one saved video on disk and in the cache's property list, as if left by an earlier
// run, and opens the tab on it.
class SavedVideo : public DownloadsTab {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so it has to be called by hand for the clock
        // and the controllers to exist.
        DownloadsTab::SetUp();
        // Differs from the frozen time of the base fixture, so it can't collide with the name of a
        // new download.
        path = videoPath(QStringLiteral("1600000000.mp4"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes(MB + MB / 2));
        // Closing flushes the data, so the size on disk is complete before the tab reads it.
        file.close();
        // An entry the way an earlier run left it, without a name.
        const QVariantMap entry { { QStringLiteral("file_path"), path }, { QStringLiteral("file_url"), QStringLiteral("http://h/saved.mp4") } };
        // The entry is stored under the key the cache itself derives from the address. It has to
        // be written before show(), since the tests look at the rows directly after it.
        ASSERT_TRUE(kit::PropertyList::write(QDir(kit::Paths::cachesDirectory()).filePath(QStringLiteral("videocache.plist")),
            { { videoCache::makeKeyFromUrl(QStringLiteral("http://h/saved.mp4")), entry } }));
        show();
    }
    QString path;
};

TEST_F(SavedVideo, ShowsAnEmptyTitleAndTheSizeInMegabytes)
{
    // One row with an empty title, which is not the same as no rows: an empty list would fail
    // here.
    EXPECT_EQ(rows(0), QStringList { QString() });
    EXPECT_EQ(driver.cellDetail(table(), kit::IndexPath::forRow(0, 0)), QStringLiteral("1.500 mb"));
}

TEST_F(SavedVideo, EditButtonTogglesEditingAndBecomesDone)
{
    // The button is there because a video is saved. With nothing saved or queued the tab has none,
    // as the first test checks.
    ASSERT_NE(downloads->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_EQ(downloads->navigationItem()->rightBarButtonItem()->systemItem(), kit::BarButtonItem::SystemItem::Edit);
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    EXPECT_TRUE(table()->isEditing());
    EXPECT_EQ(downloads->navigationItem()->rightBarButtonItem()->systemItem(), kit::BarButtonItem::SystemItem::Done);
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    EXPECT_FALSE(table()->isEditing());
    EXPECT_EQ(downloads->navigationItem()->rightBarButtonItem()->systemItem(), kit::BarButtonItem::SystemItem::Edit);
}

TEST_F(SavedVideo, TappingItPlaysTheLocalFile)
{
    ASSERT_TRUE(driver.tapRow(table(), kit::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(UIDriver::runUntil([&] { return !window.modalControllers().empty(); }, 60000));
    // The last modal controller is the one on top. The cast gives null for any other kind of
    // screen, which the next line catches.
    auto *player = dynamic_cast<kit::MoviePlayerViewController *>(window.modalControllers().back().get());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->contentURL(), QUrl::fromLocalFile(path));
}

TEST_F(SavedVideo, DeletingItRemovesFileEntryAndRow)
{
    ASSERT_TRUE(driver.swipeRow(table(), kit::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(driver.tapDeleteConfirmation(table(), kit::IndexPath::forRow(0, 0)));
    EXPECT_EQ(driver.numberOfRows(table(), 0), 0);
    EXPECT_FALSE(QFileInfo::exists(path));
    // The saved video was the sole entry, so the whole dictionary must be empty now.
    EXPECT_TRUE(videoCache::instance().dictCache().isEmpty());
}

TEST_F(SavedVideo, DeletingItWhenItsFileIsGoneKeepsTheRow)
{
    // Takes the file away behind the cache's back, while its entry and row stay. The delete then
    // finds nothing to remove, and the row is kept.
    QFile::remove(path);
    ASSERT_TRUE(driver.swipeRow(table(), kit::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(driver.tapDeleteConfirmation(table(), kit::IndexPath::forRow(0, 0)));
    EXPECT_EQ(driver.numberOfRows(table(), 0), 1);
}

TEST_F(SavedVideo, TheAccessoryCopiesItIntoThePhotoAlbumOnOK)
{
    ASSERT_TRUE(driver.tapAccessory(table(), kit::IndexPath::forRow(0, 0)));
    ASSERT_NE(driver.visibleAlert(), nullptr);
    EXPECT_EQ(driver.visibleAlert()->message(), kit::Strings::localized(QStringLiteral("NSLocalizedStringSaveVideoInPhoneGallery")));
    EXPECT_EQ(driver.visibleAlert()->title(), QString());
    // Button 1 is OK and button 0 is Cancel, as the next test shows from the other side.
    ASSERT_TRUE(driver.tapAlertButton(1));

    const QDir album(kit::PhotoAlbum::albumPath());
    // The copy goes on after the tap returns, so the test waits for a file to turn up. Its name in
    // the album is not assumed; the first entry is taken and compared by size.
    ASSERT_TRUE(UIDriver::runUntil([&] { return !album.entryList(QDir::Files).isEmpty(); }, 60000));
    const QStringList saved = album.entryList(QDir::Files);
    EXPECT_EQ(QFileInfo(album.filePath(saved.first())).size(), MB + MB / 2);
}

TEST_F(SavedVideo, CancelInTheAlbumQuestionCopiesNothing)
{
    ASSERT_TRUE(driver.tapAccessory(table(), kit::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(driver.tapAlertButton(0));
    EXPECT_EQ(driver.visibleAlert(), nullptr);
    EXPECT_TRUE(QDir(kit::PhotoAlbum::albumPath()).entryList(QDir::Files).isEmpty());
}

} // namespace
