/*
 * Runs dataSourceImageLoader against a scripted local server and checks three outcomes: which
 * delegate callback comes and with which tag, how many requests reached the server, and what the
 * cache index then holds. A test scripts a reply under the full path, then calls loadImage with
 * the address minus its ending, which the loader adds to suit the device. Downloads finish while
 * qWaitFor runs the event loop, whereas cache hits and an empty base are answered inside
 * loadImage. The cache and the device profile are process-wide, so the fixture resets them around
 * the tests.
 */
#include "ui/ImageCache.h"
#include "ui/dataSourceImageLoader.h"

#include "support/ServerFixture.h"

#include <kit/foundation/PropertyList.h>
#include <kit/ui/Device.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>
#include <gmock/gmock.h>
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using ::testing::_;
using ::testing::Truly;

namespace {

class MockImageDelegate : public dataSourceImageLoaderDelegate {
public:
    MOCK_METHOD(void, dataSourceLoaderDidLoadImage, (const kit::Image &, const QVariant &), (override));
    MOCK_METHOD(void, dataSourceLoaderLoadingFail, (const QVariant &), (override));
};

// One flat colour fills the picture and PNG is lossless, so a single pixel is enough to tell later
// which picture was delivered.
QByteArray pngOf(QColor colour, int side = 8)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ScriptedReply png(const QByteArray &bytes)
{
    return ScriptedReply::withBody(200, bytes, "image/png");
}

// Gives the pixel with its alpha, the same form QColor::rgb() has for an opaque colour: a picture
// filled with Qt::green compares as 0xff00ff00.
QRgb colourOf(const kit::Image &image)
{
    return image.toQImage().pixel(0, 0);
}

class RowPictures : public ::testing::Test {
protected:
    // A picture left by an earlier test would be served without a request and upset the request
    // counts.
    void SetUp() override { ImageCache::instance().clearCache(); }
    void TearDown() override
    {
        ImageCache::instance().clearCache();
        // Restored here and not in the test that changes it, because a failed ASSERT leaves the
        // test body early while TearDown still runs.
        kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
    }
    // Returns false after five seconds without a callback. The counter is not reset within a test,
    // so a wait for a second callback has to compare with 1 instead.
    bool waitForCallback() { return QTest::qWaitFor([&] { return callbacks > 0; }, 5000); }
    void countCallbacks()
    {
        // These are default actions: an EXPECT_CALL without an action of its own still counts, but
        // one with WillOnce replaces the counting. They also survive VerifyAndClearExpectations,
        // which drops expectations only.
        ON_CALL(delegate, dataSourceLoaderDidLoadImage(_, _)).WillByDefault([&] { ++callbacks; });
        ON_CALL(delegate, dataSourceLoaderLoadingFail(_)).WillByDefault([&] { ++callbacks; });
    }

    ServerFixture server;
    MockImageDelegate delegate;
    int callbacks { 0 };
};

} // namespace

TEST_F(RowPictures, AnEmptyBaseFailsAtOnceWithoutARequest)
{
    EXPECT_CALL(delegate, dataSourceLoaderLoadingFail(QVariant(3)));
    dataSourceImageLoader loader(&delegate);
    // No event loop runs after this call, so a failure reported later would miss the expectation.
    loader.loadImage(QString(), 3);
    EXPECT_EQ(server->requestCount(), 0);
}

TEST_F(RowPictures, ASecondLoadComesFromTheCacheDuringTheCall)
{
    kit::Device::currentDevice().setProfile(kit::Device::Profile::PhoneRetina);
    server->setReply("/img/players/7@2x.png", png(pngOf(Qt::green)));
    countCallbacks();
    EXPECT_CALL(delegate, dataSourceLoaderDidLoadImage(Truly([](const kit::Image &i) { return colourOf(i) == QColor(Qt::green).rgb(); }), QVariant(1)));
    dataSourceImageLoader first(&delegate);
    first.loadImage(server.url(QStringLiteral("/img/players/7")), 1);
    ASSERT_TRUE(waitForCallback());
    EXPECT_EQ(first.url(), server.url(QStringLiteral("/img/players/7@2x.png")));
    EXPECT_TRUE(ImageCache::instance().isRemoteFileCached(first.url()));
    ::testing::Mock::VerifyAndClearExpectations(&delegate);

    // From the cache: the callback arrives before loadImage returns.
    bool during = false;
    // A new loader shows that the picture is found through the shared cache and not through state
    // kept in the first loader.
    dataSourceImageLoader second(&delegate);
    EXPECT_CALL(delegate, dataSourceLoaderDidLoadImage(_, QVariant(2))).WillOnce([&] { during = true; });
    second.loadImage(server.url(QStringLiteral("/img/players/7")), 2);
    EXPECT_TRUE(during);
    EXPECT_FALSE(second.isLoading());
    EXPECT_EQ(server->requestCount(), 1);
}

TEST_F(RowPictures, AnAddressWithBlanksAndNonAsciiIsEscapedAndIndexedEscaped)
{
    server->setReply("/img/J%C3%BCrgen%20K.png", png(pngOf(Qt::blue)));
    countCallbacks();
    EXPECT_CALL(delegate, dataSourceLoaderDidLoadImage(_, _));
    dataSourceImageLoader loader(&delegate);
    // The ü is two bytes in UTF-8, so it travels as %C3%BC, and the blank as %20. The index must
    // know the picture by that spelling, not by the one passed in.
    loader.loadImage(server.url(QStringLiteral("/img/Jürgen K")), 0);
    ASSERT_TRUE(waitForCallback());
    EXPECT_EQ(server->requests().first().path, "/img/J%C3%BCrgen%20K.png");
    EXPECT_TRUE(ImageCache::instance().isRemoteFileCached(server.url(QStringLiteral("/img/J%C3%BCrgen%20K.png"))));
}

TEST_F(RowPictures, BytesThatAreNoPictureFailAndAreNotCached)
{
    // The status is 200, so success of the request alone must not count as a picture.
    server->setReply("/img/broken.png", ScriptedReply::withBody(200, "<html>not a picture</html>", "text/html"));
    countCallbacks();
    EXPECT_CALL(delegate, dataSourceLoaderDidLoadImage(_, _)).Times(0);
    EXPECT_CALL(delegate, dataSourceLoaderLoadingFail(QVariant(QStringLiteral("row"))));
    dataSourceImageLoader loader(&delegate);
    loader.loadImage(server.url(QStringLiteral("/img/broken")), QStringLiteral("row"));
    ASSERT_TRUE(waitForCallback());
    EXPECT_FALSE(ImageCache::instance().isRemoteFileCached(loader.url()));
}

TEST_F(RowPictures, APicturePastItsLimitFailsIsNotCachedAndTheNextOneLoads)
{
    // A real picture padded past the limit after its end (it would decode).
    const QByteArray padded = pngOf(Qt::red) + QByteArray(kit::URLConnection::maximumImageBodyLength, '\0');
    // Sent in chunks, the reply announces no total length, so the limit has to be applied while
    // the body arrives. The body exceeds it by exactly the size of the small PNG.
    ScriptedReply chunked = png(padded);
    chunked.transfer = ScriptedReply::Transfer::Chunked;
    chunked.chunkSize = 64 * 1024;
    server->setReply("/img/padded.png", chunked);
    server->setReply("/img/next.png", png(pngOf(Qt::green)));
    countCallbacks();
    EXPECT_CALL(delegate, dataSourceLoaderDidLoadImage(_, QVariant(1))).Times(0);
    EXPECT_CALL(delegate, dataSourceLoaderLoadingFail(QVariant(1)));
    dataSourceImageLoader loader(&delegate);
    loader.loadImage(server.url(QStringLiteral("/img/padded")), 1);
    ASSERT_TRUE(waitForCallback());
    EXPECT_FALSE(loader.isLoading());
    EXPECT_FALSE(ImageCache::instance().isRemoteFileCached(loader.url()));

    EXPECT_CALL(delegate, dataSourceLoaderDidLoadImage(Truly([](const kit::Image &i) { return colourOf(i) == QColor(Qt::green).rgb(); }), QVariant(2)));
    loader.loadImage(server.url(QStringLiteral("/img/next")), 2);
    // The failure already brought the counter to 1, so only a second callback ends this wait. The
    // same loader must be usable again after failing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return callbacks > 1; }, 5000));
}

TEST_F(RowPictures, ANotFoundPictureFails)
{
    server->setReply("/img/missing.png", ScriptedReply::withBody(404, "no"));
    countCallbacks();
    EXPECT_CALL(delegate, dataSourceLoaderLoadingFail(QVariant(5)));
    dataSourceImageLoader loader(&delegate);
    loader.loadImage(server.url(QStringLiteral("/img/missing")), 5);
    ASSERT_TRUE(waitForCallback());
}

TEST_F(RowPictures, TheSameFileNameInTwoFoldersGivesEachItsOwnPicture)
{
    server->setReply("/clubs/1/photo.png", png(pngOf(Qt::red)));
    server->setReply("/clubs/2/photo.png", png(pngOf(Qt::yellow)));
    QList<QRgb> colours;
    // Records instead of counting, so the waits below look at isLoading().
    ON_CALL(delegate, dataSourceLoaderDidLoadImage(_, _)).WillByDefault([&](const kit::Image &image, const QVariant &) { colours << colourOf(image); });
    EXPECT_CALL(delegate, dataSourceLoaderDidLoadImage(_, _)).Times(4);
    for (const char *folder : { "/clubs/1/photo", "/clubs/2/photo" }) {
        dataSourceImageLoader loader(&delegate);
        loader.loadImage(server.url(QString::fromLatin1(folder)), 0);
        // Each download ends before the next begins, which fixes the order of the colours.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !loader.isLoading(); }, 5000));
    }
    // Both again, from the cache.
    for (const char *folder : { "/clubs/1/photo", "/clubs/2/photo" }) {
        dataSourceImageLoader loader(&delegate);
        // No wait is needed: a cache hit calls back before the loader leaves scope.
        loader.loadImage(server.url(QString::fromLatin1(folder)), 0);
    }
    EXPECT_EQ(server->requestCount(), 2);
    // With an index keyed by the bare name photo.png, the second folder would get red and the
    // server would see one request.
    EXPECT_EQ(colours, (QList<QRgb> { QColor(Qt::red).rgb(), QColor(Qt::yellow).rgb(), QColor(Qt::red).rgb(), QColor(Qt::yellow).rgb() }));
}

TEST_F(RowPictures, ALoaderReleasedInItsCallbackStillCachesThePicture)
{
    server->setReply("/img/once.png", png(pngOf(Qt::cyan)));
    auto loader = std::make_unique<dataSourceImageLoader>(&delegate);
    EXPECT_CALL(delegate, dataSourceLoaderDidLoadImage(_, _)).WillOnce([&] {
        // Destroys the loader while it is still inside its own callback, so nothing after the
        // callback may rely on its members.
        loader.reset();
        // WillOnce takes the place of any default action, so the count waitForCallback needs is
        // raised by hand.
        ++callbacks;
    });
    loader->loadImage(server.url(QStringLiteral("/img/once")), 0);
    ASSERT_TRUE(waitForCallback());
    EXPECT_TRUE(ImageCache::instance().isRemoteFileCached(server.url(QStringLiteral("/img/once.png"))));
}

TEST_F(RowPictures, AVanishedCachedFileIsDownloadedAgain)
{
    server->setReply("/img/kit.png", png(pngOf(Qt::magenta)));
    EXPECT_CALL(delegate, dataSourceLoaderLoadingFail(_)).Times(0);
    EXPECT_CALL(delegate, dataSourceLoaderDidLoadImage(Truly([](const kit::Image &i) { return colourOf(i) == QColor(Qt::magenta).rgb(); }), _))
        .Times(2);
    dataSourceImageLoader first(&delegate);
    first.loadImage(server.url(QStringLiteral("/img/kit")), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first.isLoading(); }, 5000));

    // The system emptied the caches folder behind the index's back.
    const QVariantMap index = kit::PropertyList::read(ImageCache::instance().cacheFileUrl());
    // Removes the file alone. Its index entry stays and points at a path that no longer exists, so
    // the second load must notice this and make request number two.
    ASSERT_TRUE(QFile::remove(index.value(ImageCache::makeKeyFromUrl(first.url())).toString()));

    dataSourceImageLoader second(&delegate);
    second.loadImage(server.url(QStringLiteral("/img/kit")), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !second.isLoading(); }, 5000));
    EXPECT_EQ(server->requestCount(), 2);
    EXPECT_TRUE(ImageCache::instance().isRemoteFileCached(second.url()));
}
