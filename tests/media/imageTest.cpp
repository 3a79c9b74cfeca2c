// The photo viewer: the full address, the cache first, the download with its
// progress bar, fitting and centring, the failure state and rotation.
#include "TrickleServer.h"
#include "media/image.h"
#include "media/photo.h"
#include "ui/ImageCache.h"
#include "ui/UINoContentView.h"

#include "support/ServerFixture.h"
#include "support/UIDriver.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/Device.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/ProgressView.h>
#include <kit/ui/View.h>
#include <kit/ui/Window.h>

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The picture is one flat colour, since the tests look only at its size and at whether it decodes.
// It is encoded in memory, so no picture files are needed.
QByteArray png(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(QColor(30, 120, 60));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

struct FitCase {
    const char *name;
    QSizeF picture;
    QRectF frame;
    // The case's name in test output instead of its bytes.
    friend void PrintTo(const FitCase &c, std::ostream *os) { *os << c.name; }
};

class PhotoFit : public testing::TestWithParam<FitCase> { };

// A 320 x 416 box: the phone's screen below the status and navigation bars.
TEST_P(PhotoFit, ShrinksToFitAndCentresButNeverEnlarges)
{
    const QString address = QStringLiteral("http://h/fit.png");
    // With the picture already in the cache, it is there as soon as the view is constructed. The
    // checks below therefore need neither a server nor any waiting.
    ASSERT_TRUE(ImageCache::instance().addRemoteFileToCache(address, png(int(GetParam().picture.width()), int(GetParam().picture.height()))));
    photo view(QRectF(0, 0, 320, 416), address);

    EXPECT_EQ(view.frame(), GetParam().frame);
    // The view keeps two pictures: the one fitted to the box, and the source in its decoded size.
    EXPECT_EQ(view.image().size(), GetParam().frame.size());
    EXPECT_EQ(view.source().size(), GetParam().picture);
    EXPECT_EQ(view.progressView(), nullptr);
}

// The smaller of the two ratios decides, and it is never above 1. For "Larger" they are 320 / 960
// = 1/3 and 416 / 624 = 2/3, so 1/3 gives 320 x 208, centred at (416 - 208) / 2 = 104. "Smaller"
// keeps its 100 x 50 and is only centred, at 110 and 183.
INSTANTIATE_TEST_SUITE_P(Pictures, PhotoFit,
    testing::Values(FitCase { "Smaller", { 100, 50 }, { 110, 183, 100, 50 } }, FitCase { "Exact", { 320, 416 }, { 0, 0, 320, 416 } },
        FitCase { "Wider", { 640, 200 }, { 0, 158, 320, 100 } }, FitCase { "Taller", { 200, 832 }, { 110, 0, 100, 416 } },
        FitCase { "Larger", { 960, 624 }, { 0, 104, 320, 208 } }),
    [](const auto &info) { return std::string(info.param.name); });

// A test first tells the server or the cache what to hold and then calls open, because showing the
// screen starts the loading.
class PhotoViewer : public testing::Test {
protected:
    void open(const QString &base)
    {
        // This may be called again within a test: it builds a new set of controllers and a new
        // screen in the same window.
        root = kit::ViewController::create<kit::ViewController>();
        navigation = kit::ViewController::create<kit::NavigationController>(root);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        screen = kit::ViewController::create<image>(base);
        navigation->pushViewController(screen, false);
    }
    UINoContentView *failureState() const
    {
        // The view tree is searched afresh on each call, so this can be polled; it gives null
        // until the failure view has been added. The screen must have been opened before.
        const auto views = screen->view()->findChildren<UINoContentView *>();
        return views.isEmpty() ? nullptr : views.first();
    }

    TrickleServer server;
    kit::Window window;
    UIDriver driver { &window };
    std::shared_ptr<kit::ViewController> root;
    std::shared_ptr<kit::NavigationController> navigation;
    std::shared_ptr<image> screen;
};

TEST_F(PhotoViewer, DownloadsWithAProgressBarThenShowsAndCachesThePicture)
{
    const QByteArray bytes = png(200, 100);
    // The server sends half the bytes and then waits for release, so the progress bar stands still
    // while it is examined.
    server.serve(QStringLiteral("/pics/club.png"), { bytes, true, 200, true, int(bytes.size() / 2) });
    open(server.url(QStringLiteral("/pics/club")));
    EXPECT_EQ(screen->url(), server.url(QStringLiteral("/pics/club.png")));

    // The bar may not exist yet, so it is tested for null before its progress is read.
    ASSERT_TRUE(UIDriver::runUntil([&] { return screen->picture()->progressView() && screen->picture()->progressView()->progress() > 0; }, 5000));
    const QRectF root = screen->view()->frame();
    // The bar keeps 60 points free on each side, so in a view 320 points wide it is 200 wide.
    EXPECT_EQ(screen->picture()->progressView()->frame(), QRectF(60, root.height() - 260, root.width() - 120, 50));
    // Halving an odd number of bytes rounds down, so the share can be slightly under one half.
    EXPECT_NEAR(screen->picture()->progressView()->progress(), 0.5, 0.01);

    server.release(QStringLiteral("/pics/club.png"));
    ASSERT_TRUE(UIDriver::runUntil([&] { return !screen->picture()->image().isNull(); }, 5000));
    EXPECT_EQ(screen->picture()->progressView(), nullptr);
    // The picture is smaller than the view and keeps its size: (320 - 200) / 2 = 60 from the left,
    // and centred in the height.
    EXPECT_EQ(screen->picture()->frame(), QRectF(60, (root.height() - 100) / 2, 200, 100));
    EXPECT_TRUE(ImageCache::instance().isRemoteFileCached(screen->url()));
    EXPECT_EQ(failureState(), nullptr);

    // A second opening comes from the cache: no request, no progress bar.
    open(server.url(QStringLiteral("/pics/club")));
    EXPECT_FALSE(screen->picture()->image().isNull());
    EXPECT_EQ(screen->picture()->progressView(), nullptr);
    // The count covers both openings, so 1 means that only the first one reached the server.
    EXPECT_EQ(server.requestCount(QStringLiteral("/pics/club.png")), 1);
}

TEST_F(PhotoViewer, AServerWithoutLengthLeavesTheProgressBarAtItsStart)
{
    const QByteArray bytes = png(50, 50);
    server.serve(QStringLiteral("/pics/stream.png"), { bytes, false, 200, true, int(bytes.size() / 2) });
    open(server.url(QStringLiteral("/pics/stream")));
    ASSERT_TRUE(UIDriver::runUntil([&] { return screen->picture()->progressView() != nullptr; }, 5000));
    // Without a total there is no share to compute, so the bar is shown but stays at zero.
    EXPECT_EQ(screen->picture()->progressView()->progress(), 0.0f);
    server.release(QStringLiteral("/pics/stream.png"));
    ASSERT_TRUE(UIDriver::runUntil([&] { return !screen->picture()->image().isNull(); }, 5000));
}

struct FailureCase {
    const char *name;
    int status;
    QByteArray body;
    // The case's name in test output instead of its bytes.
    friend void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from PhotoViewer.
class PhotoViewerFailure : public PhotoViewer, public testing::WithParamInterface<FailureCase> { };

TEST_P(PhotoViewerFailure, ShowsTheFailureStateAndCachesNothing)
{
    server.serve(QStringLiteral("/pics/bad.png"), { GetParam().body, true, GetParam().status });
    open(server.url(QStringLiteral("/pics/bad")));

    ASSERT_TRUE(UIDriver::runUntil([&] { return failureState() != nullptr; }, 5000));
    EXPECT_EQ(failureState()->type(), UINoContentView::TypePhoto);
    EXPECT_EQ(failureState()->text(), kit::Strings::localized(QStringLiteral("NSLocalizedStringNoImageAvailable")));
    EXPECT_EQ(failureState()->frame(), screen->view()->bounds());
    EXPECT_EQ(screen->picture()->progressView(), nullptr);
    // Bytes that do not decode must stay out of the cache even when the status is 200, or later
    // openings would find them there instead of asking the server.
    EXPECT_FALSE(ImageCache::instance().isRemoteFileCached(screen->url()));
}

INSTANTIATE_TEST_SUITE_P(Replies, PhotoViewerFailure,
    testing::Values(FailureCase { "NotFound", 404, "missing" }, FailureCase { "NoPicture", 200, "<html>not a picture</html>" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PhotoViewer, CachedBytesThatAreNoPictureShowTheFailureState)
{
    // The cache is filled under the full address with its suffix, while open gets the address
    // without it.
    ASSERT_TRUE(ImageCache::instance().addRemoteFileToCache(server.url(QStringLiteral("/pics/spoilt.png")), "spoilt bytes"));
    open(server.url(QStringLiteral("/pics/spoilt")));
    ASSERT_TRUE(UIDriver::runUntil([&] { return failureState() != nullptr; }, 2000));
    // Cached bytes that do not decode lead straight to the failure state; the viewer does not turn
    // to the server instead.
    EXPECT_EQ(server.requestCount(QStringLiteral("/pics/spoilt.png")), 0);
}

TEST_F(PhotoViewer, AnEmptyAddressShowsTheFailureStateAtOnce)
{
    open(QString());
    EXPECT_EQ(screen->url(), QString());
    // No photo view is made for an empty address, so callers must expect null here.
    EXPECT_EQ(screen->picture(), nullptr);
    ASSERT_NE(failureState(), nullptr);
}

TEST(PhotoViewerTablet, RotatingRefitsFromThePictureAsDecoded)
{
    // The tablet profile comes first because the full address depends on it: here it ends in
    // "@1x.png", on the phone in ".png". Set later, the cache would be filled under another key.
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Tablet);
    kit::Window window;
    UIDriver driver { &window };
    const QString base = QStringLiteral("http://h/pics/stadium");
    ASSERT_TRUE(ImageCache::instance().addRemoteFileToCache(image::fullAddress(base), png(1000, 500)));
    auto root = kit::ViewController::create<kit::ViewController>();
    auto navigation = kit::ViewController::create<kit::NavigationController>(root);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    auto screen = kit::ViewController::create<image>(base);
    navigation->pushViewController(screen, false);
    EXPECT_TRUE(screen->url().endsWith(QStringLiteral("stadium@1x.png")));

    // Portrait: 768 points wide, so the picture is shrunk to 768 x 384.
    EXPECT_EQ(screen->picture()->image().size(), QSizeF(768, 384));
    ASSERT_TRUE(driver.turnDevice(kit::InterfaceOrientation::LandscapeLeft));
    // Landscape has room for the picture's full 1000 points. Refitting from the 768 x 384 copy
    // would leave it at that size, since fitting never enlarges, so this shows that the source is
    // used.
    EXPECT_EQ(screen->picture()->image().size(), QSizeF(1000, 500));
    ASSERT_TRUE(driver.turnDevice(kit::InterfaceOrientation::Portrait));
    EXPECT_EQ(screen->picture()->image().size(), QSizeF(768, 384));
    // Neither turn has touched the source, so further rotations lose no detail.
    EXPECT_EQ(screen->picture()->source().size(), QSizeF(1000, 500));
}

} // namespace
