// One video download against a scripted loopback server: the file written
// piece by piece, the progress reports, the index entry, failures and stops.
#include "media/VideoDownloader.h"
#include "media/VideoDownloaderDelegate.h"
#include "media/videoCache.h"

#include "app/KaldoAppDelegate.h"
#include "support/ServerFixture.h"

#include <kit/foundation/Dates.h>
#include <kit/foundation/Paths.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "support/UIDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

namespace {

using testing::_;

// Records every callback; a test may act from inside one through the hooks.
class RecordingDelegate : public VideoDownloaderDelegate {
public:
    // Counts before calling the hook, and does not touch `d` afterwards, so a hook may give up its
    // reference to the downloader.
    void VideoDownloaderFinishLoading(VideoDownloader *d) override
    {
        ++finished;
        if (onFinish)
            onFinish(d);
    }
    void VideoDownloaderFailLoading(VideoDownloader *d) override
    {
        ++failed;
        if (onFail)
            onFail(d);
    }
    // The report is stored before the hook runs, so a hook that stops or restarts the download
    // still leaves its own report behind.
    void currentLoader(VideoDownloader *d, double progress, double expected) override
    {
        reports.append({ progress, expected });
        if (onProgress)
            onProgress(d);
    }
    // A stopped download calls neither ending, so for one of those wait on `reports` instead.
    bool ended() const { return finished + failed > 0; }

    int finished { 0 };
    int failed { 0 };
    QList<QPair<double, double>> reports;
    // Empty unless a test sets them. Assigning a fresh RecordingDelegate clears the hooks along
    // with the counters.
    std::function<void(VideoDownloader *)> onFinish, onFail, onProgress;
};

// The i / 251 term keeps the pattern from repeating every 256 bytes, so lost or swapped pieces
// show. Byte 0 is 0, while byte 16384, the start of the second 16 KiB chunk, is 65. A shorter body
// is a prefix of a longer one.
QByteArray videoBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

// A file that cannot be opened gives an empty array, which fails any comparison with a non-empty
// body.
QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists partial files as well as finished ones, in name order, so it shows whatever a download has
// left on disk.
QStringList videoFiles()
{
    return QDir(kit::Paths::cachesDirectory()).entryList({ QStringLiteral("*.mp4") }, QDir::Files, QDir::Name);
}

class VideoDownloaderTest : public testing::Test {
protected:
    // File names are made from the current second. Freezing the clock makes them predictable: the
    // first download gets 1700000000.mp4. The override is global, hence the reset in TearDown().
    void SetUp() override { kit::Dates::setNowForTesting(1700000000); }
    void TearDown() override { kit::Dates::clearNowForTesting(); }

    void serve(const QString &path, const QByteArray &body, ScriptedReply::Transfer transfer = ScriptedReply::Transfer::ContentLength)
    {
        ScriptedReply reply = ScriptedReply::withBody(200, body, "video/mp4");
        reply.transfer = transfer;
        // Small chunks let a body arrive in several pieces, so that there is progress to report:
        // 300 KiB goes out as 19 chunks, the last one shorter.
        reply.chunkSize = 16 * 1024;
        server->setReply(path.toUtf8(), reply);
    }
    bool waitForEnd(const RecordingDelegate &delegate) { return UIDriver::runUntil([&] { return delegate.ended(); }, 5000); }
    QString cachesPath(const QString &name) const { return QDir(kit::Paths::cachesDirectory()).filePath(name); }

    ServerFixture server;
    // Downloads get a plain pointer to this. As a member of the fixture it outlives the downloads
    // declared inside a test.
    RecordingDelegate delegate;
};

// `announced` says whether the client learns the size beforehand, which decides the expected total
// in the progress reports.
struct LengthCase {
    const char *name;
    ScriptedReply::Transfer transfer;
    bool announced;
    // The case's name in test output instead of its bytes.
    friend void PrintTo(const LengthCase &c, std::ostream *os) { *os << c.name; }
};

class VideoDownloaderLength : public VideoDownloaderTest, public testing::WithParamInterface<LengthCase> { };

TEST_P(VideoDownloaderLength, WritesTheFilePieceByPieceAndIndexesIt)
{
    const QByteArray body = videoBytes(300 * 1024);
    serve(QStringLiteral("/media/goal.mp4"), body, GetParam().transfer);
    const QString link = server.url(QStringLiteral("/media/goal.mp4"));
    auto download = std::make_shared<VideoDownloader>(&delegate, link, QStringLiteral("Goal"));

    download->start();
    ASSERT_TRUE(waitForEnd(delegate));

    EXPECT_EQ(delegate.finished, 1);
    EXPECT_EQ(delegate.failed, 0);
    const QString path = cachesPath(QStringLiteral("1700000000.mp4"));
    EXPECT_EQ(fileContents(path), body);
    // The index leads from the link to the file, and its entry also carries the title given to the
    // downloader.
    EXPECT_EQ(videoCache::instance().getCachedRemoteFilePath(link), path);
    EXPECT_EQ(videoCache::instance().dictCache().value(videoCache::makeKeyFromUrl(link)).toMap().value(QStringLiteral("video_name")),
        QStringLiteral("Goal"));
    // Success clears url(), so the lookups above go by the test's own copy of the link.
    EXPECT_TRUE(download->url().isEmpty());

    // Each report counts what was written before its own piece: the first
    // says 0, the counts grow, and the last piece is never counted.
    ASSERT_GE(delegate.reports.size(), 1);
    EXPECT_EQ(delegate.reports.first().first, 0.0);
    for (int i = 1; i < delegate.reports.size(); ++i)
        EXPECT_GT(delegate.reports[i].first, delegate.reports[i - 1].first);
    EXPECT_LT(delegate.reports.last().first, double(body.size()));
    // Without an announced length the total is reported as -1, not as 0 or as the bytes received
    // so far.
    const double expected = GetParam().announced ? double(body.size()) : -1.0;
    for (const auto &report : delegate.reports)
        EXPECT_EQ(report.second, expected);
}

INSTANTIATE_TEST_SUITE_P(Replies, VideoDownloaderLength,
    testing::Values(LengthCase { "WithLength", ScriptedReply::Transfer::ContentLength, true },
        LengthCase { "WithoutLength", ScriptedReply::Transfer::Chunked, false }),
    [](const auto &info) { return std::string(info.param.name); });

// `script` prepares the server's answer. With `emptyLink` set the downloader gets no address at
// all, so the script has nothing to do.
struct FailureCase {
    const char *name;
    std::function<void(ScriptedHttpServer &)> script;
    bool emptyLink;
    // The case's name in test output instead of its bytes.
    friend void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }
};

class VideoDownloaderFailure : public VideoDownloaderTest, public testing::WithParamInterface<FailureCase> { };

TEST_P(VideoDownloaderFailure, FailsOnceLeavingNoFileAndTheIndexAlone)
{
    GetParam().script(server.server());
    const QString link = GetParam().emptyLink ? QString() : server.url(QStringLiteral("/media/bad.mp4"));
    auto download = std::make_shared<VideoDownloader>(&delegate, link, QStringLiteral("Bad"));

    download->start();
    // No events have been processed since start(), so a failure counted here would have been
    // reported synchronously. This matters most for the empty link, which can be rejected without
    // waiting for a server.
    EXPECT_EQ(delegate.failed, 0) << "failure reported from inside start()";
    ASSERT_TRUE(waitForEnd(delegate));

    EXPECT_EQ(delegate.failed, 1);
    EXPECT_EQ(delegate.finished, 0);
    EXPECT_TRUE(videoFiles().isEmpty()) << videoFiles().join(QLatin1Char(' ')).toStdString();
    // Checks the whole index rather than one key, so an entry under an unexpected key would be
    // noticed too.
    EXPECT_TRUE(videoCache::instance().dictCache().isEmpty());
    EXPECT_FALSE(download->isRunning());
}

// "DroppedMidBody" is the case in which part of the video may already be on disk and has to be
// removed again. "NotFound" is refused by its status.
INSTANTIATE_TEST_SUITE_P(Failures, VideoDownloaderFailure,
    testing::Values(FailureCase { "NotFound", [](ScriptedHttpServer &s) { s.setReply("/media/bad.mp4", ScriptedReply { .status = 404 }); }, false },
        FailureCase { "DroppedMidBody",
            [](ScriptedHttpServer &s) { s.setReply("/media/bad.mp4", ScriptedReply::dropped(ScriptedReply::Drop::MidBody, videoBytes(64 * 1024))); },
            false },
        FailureCase { "EmptyLink", [](ScriptedHttpServer &) { }, true }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(VideoDownloaderTest, StartingARunningDownloadAgainRewritesTheSameFileFromTheStart)
{
    const QByteArray body = videoBytes(200 * 1024);
    serve(QStringLiteral("/media/again.mp4"), body);
    auto download = std::make_shared<VideoDownloader>(&delegate, server.url(QStringLiteral("/media/again.mp4")), QStringLiteral("Again"));
    QString nameAtFirstStart;
    delegate.onProgress = [&](VideoDownloader *d) {
        // The stored name doubles as a guard: only the first report restarts the download. Without
        // it the reports of the second run would restart it again and again.
        if (!nameAtFirstStart.isEmpty())
            return;
        nameAtFirstStart = d->constrainedFileName();
        kit::Dates::advanceNowForTesting(30); // a later second must not rename the file
        d->start();
    };

    download->start();
    ASSERT_TRUE(waitForEnd(delegate));

    EXPECT_EQ(nameAtFirstStart, QStringLiteral("1700000000.mp4"));
    // Two requests show that the restart fetched the video anew. The file equals the body exactly,
    // so nothing written by the first run is left in front of it.
    EXPECT_EQ(server->requestCount(), 2);
    EXPECT_EQ(fileContents(cachesPath(nameAtFirstStart)), body);
    // A name taken afresh at the restart would have been 1700000030.mp4.
    EXPECT_EQ(videoFiles(), QStringList { nameAtFirstStart });
}

TEST_F(VideoDownloaderTest, StopDeletesThePartialFileAndKeepsItsName)
{
    serve(QStringLiteral("/media/stop.mp4"), videoBytes(200 * 1024));
    auto download = std::make_shared<VideoDownloader>(&delegate, server.url(QStringLiteral("/media/stop.mp4")), QStringLiteral("Stop"));
    delegate.onProgress = [&](VideoDownloader *d) {
        // The partial file is already there at the first report, so its absence after the stop
        // means it was deleted. A failing ASSERT leaves only this lambda, not the test.
        ASSERT_EQ(videoFiles(), QStringList { QStringLiteral("1700000000.mp4") });
        d->stop();
    };

    download->start();
    // Waits for a report because stop() leads to neither ending, and waitForEnd() would just time
    // out.
    ASSERT_TRUE(UIDriver::runUntil([&] { return !delegate.reports.isEmpty(); }, 5000));

    EXPECT_FALSE(download->isRunning());
    EXPECT_TRUE(videoFiles().isEmpty());
    EXPECT_EQ(download->constrainedFileName(), QStringLiteral("1700000000.mp4"));
    EXPECT_EQ(delegate.reports.size(), 1);
    EXPECT_FALSE(delegate.ended());
}

// Three downloads of one link: one that succeeds, one that breaks off and one that replaces the
// first. The clock moves five seconds between them, and the delegate is renewed so that its counts
// belong to the current download.
TEST_F(VideoDownloaderTest, ADownloadOfASavedLinkKeepsTheSavedCopyUntilTheNewFileIsComplete)
{
    const QString link = server.url(QStringLiteral("/media/twice.mp4"));
    const QByteArray oldBody = videoBytes(50 * 1024);
    serve(QStringLiteral("/media/twice.mp4"), oldBody);
    auto first = std::make_shared<VideoDownloader>(&delegate, link, QStringLiteral("Old"));
    first->start();
    ASSERT_TRUE(waitForEnd(delegate));
    const QString oldPath = videoCache::instance().getCachedRemoteFilePath(link);
    ASSERT_EQ(fileContents(oldPath), oldBody);

    // A re-download that breaks off leaves the saved copy as it was.
    delegate = RecordingDelegate();
    kit::Dates::advanceNowForTesting(5);
    server->setReply("/media/twice.mp4", ScriptedReply::dropped(ScriptedReply::Drop::MidBody, videoBytes(80 * 1024)));
    auto broken = std::make_shared<VideoDownloader>(&delegate, link, QStringLiteral("New"));
    broken->start();
    ASSERT_TRUE(waitForEnd(delegate));
    EXPECT_EQ(delegate.failed, 1);
    EXPECT_EQ(videoCache::instance().getCachedRemoteFilePath(link), oldPath);
    EXPECT_EQ(fileContents(oldPath), oldBody);

    // One that completes replaces entry and file, and only at its end.
    delegate = RecordingDelegate();
    kit::Dates::advanceNowForTesting(5);
    // Changing the letters' case makes the content differ from the old file's; plain videoBytes()
    // of another length would share its beginning.
    const QByteArray newBody = videoBytes(120 * 1024).toUpper();
    serve(QStringLiteral("/media/twice.mp4"), newBody);
    bool savedCopyWhileRunning = true;
    delegate.onProgress = [&](VideoDownloader *) {
        // Once false the flag stays false, so a single report without the old entry or the old
        // file is enough to fail the test.
        savedCopyWhileRunning = savedCopyWhileRunning && videoCache::instance().getCachedRemoteFilePath(link) == oldPath
            && QFileInfo::exists(oldPath);
    };
    auto second = std::make_shared<VideoDownloader>(&delegate, link, QStringLiteral("New"));
    second->start();
    ASSERT_TRUE(waitForEnd(delegate));
    EXPECT_TRUE(savedCopyWhileRunning);
    const QString newPath = videoCache::instance().getCachedRemoteFilePath(link);
    EXPECT_NE(newPath, oldPath);
    EXPECT_EQ(fileContents(newPath), newBody);
    // The old file goes away only after success, and exactly one video remains for the link.
    EXPECT_FALSE(QFileInfo::exists(oldPath));
    EXPECT_EQ(videoFiles().size(), 1);
}

TEST_F(VideoDownloaderTest, NamesStayUniqueWithinOneSecond)
{
    // A name is taken if a file has it or if the index mentions it. This one exists on disk, while
    // 1700000003.mp4 below is only in the index.
    QFile taken(cachesPath(QStringLiteral("1700000002.mp4")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    videoCache::instance().addRemoteFileToCache(QStringLiteral("http://h/x.mp4"), cachesPath(QStringLiteral("1700000003.mp4")), QString());

    // None of the three is started, so no file of theirs exists and their names must be kept apart
    // in some other way than by looking at the disk. From the same second, a gets ...000 and b
    // ...001; c passes over ...002 and ...003 and gets ...004.
    VideoDownloader a(&delegate, QStringLiteral("http://h/a.mp4"), QString());
    VideoDownloader b(&delegate, QStringLiteral("http://h/b.mp4"), QString());
    VideoDownloader c(&delegate, QStringLiteral("http://h/c.mp4"), QString());
    EXPECT_EQ(a.constrainedFileName(), QStringLiteral("1700000000.mp4"));
    EXPECT_EQ(b.constrainedFileName(), QStringLiteral("1700000001.mp4"));
    EXPECT_EQ(c.constrainedFileName(), QStringLiteral("1700000004.mp4"));
    EXPECT_EQ(a.constrainedFilePath(), cachesPath(QStringLiteral("1700000000.mp4")));
}

TEST_F(VideoDownloaderTest, TheOwnerMayDropTheDownloadInsideItsCallbacks)
{
    const QByteArray body = videoBytes(40 * 1024);
    serve(QStringLiteral("/media/drop.mp4"), body);
    auto download = std::make_shared<VideoDownloader>(&delegate, server.url(QStringLiteral("/media/drop.mp4")), QStringLiteral("Drop"));
    std::weak_ptr<VideoDownloader> watch = download;
    // Drops the test's only owning reference while the downloader is still inside its own
    // callback, so the object has to survive until that call has returned.
    delegate.onFinish = [&](VideoDownloader *) { download.reset(); };

    download->start();
    ASSERT_TRUE(waitForEnd(delegate));
    // Destruction may come later than the callback, hence the wait. If something kept a reference
    // for good, `watch` would not expire.
    EXPECT_TRUE(UIDriver::runUntil([&] { return watch.expired(); }, 2000));
    EXPECT_EQ(fileContents(cachesPath(QStringLiteral("1700000000.mp4"))), body);
}

} // namespace

namespace {

// The same rule on the failing path: the owner lets go inside the failure callback, here after a
// 403, and the downloader must still be released afterwards.
TEST_F(VideoDownloaderTest, TheOwnerMayDropARefusedDownloadInsideItsFailure)
{
    server->setReply("/media/refused.mp4", ScriptedReply { .status = 403 });
    auto download = std::make_shared<VideoDownloader>(&delegate, server.url(QStringLiteral("/media/refused.mp4")), QString());
    std::weak_ptr<VideoDownloader> watch = download;
    delegate.onFail = [&](VideoDownloader *) { download.reset(); };

    download->start();
    ASSERT_TRUE(waitForEnd(delegate));
    EXPECT_EQ(delegate.failed, 1);
    EXPECT_TRUE(UIDriver::runUntil([&] { return watch.expired(); }, 2000));
}

TEST_F(VideoDownloaderTest, CountsNetworkActivityFromTheServersAnswerToTheEnd)
{
    // Two other transfers run meanwhile; start() stops the idle download
    // first, which counts nothing down: it had counted nothing up.
    KaldoAppDelegate app;
    // Starting from 2 makes a wrong step visible in both directions: one decrement too many would
    // leave 1, one too few 3.
    app.didStartNetworking();
    app.didStartNetworking();
    serve(QStringLiteral("/media/count.mp4"), videoBytes(50 * 1024));
    // -1 is no possible count, so it would show that no progress report came.
    int countWhileReceiving = -1;
    delegate.onProgress = [&](VideoDownloader *) { countWhileReceiving = app.networkingCount(); };

    auto download = std::make_shared<VideoDownloader>(&delegate, server.url(QStringLiteral("/media/count.mp4")), QString());
    download->start();
    // Straight after start() the server has not been heard yet, so the count is still 2. It is 3
    // while data arrives and 2 again at the end.
    EXPECT_EQ(app.networkingCount(), 2);
    ASSERT_TRUE(waitForEnd(delegate));
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_EQ(countWhileReceiving, 3);
    EXPECT_EQ(app.networkingCount(), 2);
}

// A refused download must not take away what it never added, or the count of the two other
// transfers would drop to 1.
TEST_F(VideoDownloaderTest, ARefusedDownloadLeavesTheActivityCountAlone)
{
    KaldoAppDelegate app;
    app.didStartNetworking();
    app.didStartNetworking();
    server->setReply("/media/missing.mp4", ScriptedReply { .status = 404 });
    auto download = std::make_shared<VideoDownloader>(&delegate, server.url(QStringLiteral("/media/missing.mp4")), QString());
    download->start();
    ASSERT_TRUE(waitForEnd(delegate));
    EXPECT_EQ(delegate.failed, 1);
    EXPECT_EQ(app.networkingCount(), 2);
}

} // namespace
