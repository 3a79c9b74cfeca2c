// The kits screen: the header's frames and kits mirrored about the middle,
// the kit pictures fetched and fitted into their views, the rows opening the
// large pictures, and downloads stopped when the screen goes.
#include "ClubScreenTest.h"

#include "league/Team.h"
#include "league/teamFormController.h"
#include "media/image.h"
#include "ui/ImageCache.h"

#include "support/QtPrinters.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/Device.h>
#include <kit/ui/Font.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>


namespace {

// The tests share one pattern: club() builds a Team whose picture addresses point at the test
// server, show() puts the controller on the navigation stack, and the result is kept in kits.
// frames() reads the header through kits, so kits has to be set before it is called.
class Kits : public ClubScreenTest {
protected:
    // The current device is shared beyond a single test, so a test that ends on the tablet would
    // hand its layout to the next one. The other tests count on the phone.
    void TearDown() override { kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone); }
    // The addresses carry no file extension; the requests the tests expect end in ".png". Passing
    // an empty thirdKit keeps the image_form_r_big key but gives it an empty string, instead of
    // the bare server address.
    std::shared_ptr<Team> club(const QString &thirdKit = QStringLiteral("/media/clubs/arnsholm/image_form_r_big"))
    {
        const QString media = server->baseUrl() + QStringLiteral("/media/clubs/arnsholm/");
        const auto at = [&](const char *name) { return QVariant(media + QLatin1String(name)); };
        return VMModelObject::withFieldsDictionary<Team>(QVariantMap {
            { QStringLiteral("team_id"), QStringLiteral("1") }, { QStringLiteral("name_full"), QStringLiteral("Arnsholm Rovers") },
            { QStringLiteral("image_form_hs"), at("image_form_hs") }, { QStringLiteral("image_form_vs"), at("image_form_vs") },
            { QStringLiteral("image_form_h_big"), at("image_form_h_big") }, { QStringLiteral("image_form_v_big"), at("image_form_v_big") },
            { QStringLiteral("image_form_r_big"), thirdKit.isEmpty() ? QVariant(QString()) : QVariant(server->baseUrl() + thirdKit) } });
    }
    // Finds the frame views by comparing pixels, since the header also holds the kit views. The
    // reference picture depends on the current device, so the profile must still be the one the
    // header was built under.
    QList<kit::ImageView *> frames() const
    {
        QList<kit::ImageView *> found;
        const kit::Image frame = kit::Image::named(QStringLiteral("images.bundle/image-frame%1.png").arg(kit::Device::currentDevice().isPad() ? "@1x" : ""));
        for (kit::ImageView *view : kits->tableView()->tableHeaderView()->findChildren<kit::ImageView *>()) {
            if (view->image().toQImage() == frame.toQImage())
                found << view;
        }
        // The views stay in the order findChildren gives them, and the header test takes the first
        // as the left frame and the second as the right one.
        return found;
    }

    std::shared_ptr<teamFormController> kits;
};

TEST_F(Kits, TheHeaderMirrorsFramesAndKitsAboutTheMiddleWithTheNameBetween)
{
    // Holds the left side of the header alone; the expected right side is worked out from width,
    // which is what makes this a test of mirroring.
    struct Case {
        kit::Device::Profile profile;
        double width;
        QRectF leftFrame, homeKit;
        double fontSize;
    };
    // On the tablet the frame is centred on a quarter of the width: 768 / 4 = 192, so it starts at
    // 142 and the 78 wide kit at 153, 11 in from either edge of the frame.
    const Case cases[] = {
        { kit::Device::Profile::Phone, 320, { 8, 8, 60, 60 }, { 18, 16, 39, 45 }, 18 },
        { kit::Device::Profile::Tablet, 768, { 768 / 4 - 50, 8, 100, 100 }, { 768 / 4 - 39, 13, 78, 90 }, 24 },
    };
    for (const Case &c : cases) {
        // The profile comes first, because the window size and the layout of the controller
        // created below both follow from it.
        kit::Device::currentDevice().setProfile(c.profile);
        window.resizeToScreen();
        kits = show(kit::ViewController::create<teamFormController>(club()));
        EXPECT_EQ(kits->title(), kit::Strings::localized(QStringLiteral("NSLocalizedStringTeamForm")));
        kit::View *header = kits->tableView()->tableHeaderView();
        const double shading = kit::Image::named(QStringLiteral("images.bundle/image-grad%1.png").arg(c.profile == kit::Device::Profile::Tablet ? "@1x" : "")).size().height();
        // The frame has the same margin above and below, then the shading follows: 2 * 8 + 60 = 76
        // plus the shading on the phone, 116 plus the shading on the tablet.
        EXPECT_EQ(header->frame().height(), 2 * c.leftFrame.y() + c.leftFrame.height() + shading);

        const QList<kit::ImageView *> framed = frames();
        ASSERT_EQ(framed.size(), 2);
        EXPECT_EQ(framed.at(0)->frame(), c.leftFrame);
        // The right frame keeps the left one's distance from its own edge: x is 320 - 60 - 8 = 252
        // on the phone and 768 - 100 - 142 = 526 on the tablet.
        EXPECT_EQ(framed.at(1)->frame(), QRectF(c.width - c.leftFrame.width() - c.leftFrame.x(), c.leftFrame.y(), c.leftFrame.width(), c.leftFrame.height()));
        EXPECT_EQ(kits->homeKitView()->frame(), c.homeKit);
        EXPECT_EQ(kits->awayKitView()->frame(), QRectF(c.width - c.homeKit.width() - c.homeKit.x(), c.homeKit.y(), c.homeKit.width(), c.homeKit.height()));

        kit::Label *name = labelInHeader(kits->tableView(), QStringLiteral("Arnsholm Rovers"));
        ASSERT_NE(name, nullptr);
        const double lineHeight = kit::Font::boldSystemFont(c.fontSize).lineHeight();
        // The name fills the gap between the frames and is centred on their height. On the phone
        // it runs from 68 to 252, 184 wide. QRectF::right() is x plus width, without the
        // off-by-one of QRect.
        EXPECT_EQ(name->frame(), QRectF(c.leftFrame.right(), c.leftFrame.y() + (c.leftFrame.height() - lineHeight) / 2,
                                        framed.at(1)->frame().x() - c.leftFrame.right(), lineHeight));
        EXPECT_EQ(name->textAlignment(), kit::TextAlignment::Center);
        // The next pass pushes a new controller, so the stack has to be back at the root first.
        navigation->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(waitForTop(root.get()));
    }
}

TEST_F(Kits, TheKitPicturesComeFromTheServerFittedIntoTheirViews)
{
    // The home kit red, the away kit blue: each shows in its own view.
    server.server().http().setReply("/media/clubs/arnsholm/image_form_hs.png", ScriptedReply::withBody(200, pngBytes(48, 60, Qt::red), "image/png"));
    server.server().http().setReply("/media/clubs/arnsholm/image_form_vs.png", ScriptedReply::withBody(200, pngBytes(48, 60, Qt::blue), "image/png"));
    kits = show(kit::ViewController::create<teamFormController>(club()));
    // One loader per kit exists as soon as the screen is up, before a reply has been handled.
    ASSERT_EQ(kits->imageLoaders().size(), 2);
    ASSERT_TRUE(UIDriver::runUntil([&] { return !kits->homeKitView()->image().isNull() && !kits->awayKitView()->image().isNull(); }, 5000));
    // The server sends 48 x 60 and the phone's view is 39 x 45, so equal sizes mean the picture
    // was fitted and not kept as it came.
    EXPECT_EQ(kits->homeKitView()->image().size(), kits->homeKitView()->frame().size());
    EXPECT_EQ(kits->awayKitView()->image().size(), kits->awayKitView()->frame().size());
    // Samples the centre pixel, away from edges that scaling could blend, so the plain colour can
    // be compared exactly.
    const auto middle = [](const kit::Image &picture) {
        const QImage pixels = picture.toQImage();
        return pixels.pixelColor(pixels.width() / 2, pixels.height() / 2);
    };
    EXPECT_EQ(middle(kits->homeKitView()->image()), QColor(Qt::red));
    EXPECT_EQ(middle(kits->awayKitView()->image()), QColor(Qt::blue));
    QStringList paths;
    for (const auto &request : server.server().http().requests())
        paths << QString::fromLatin1(request.path);
    EXPECT_TRUE(paths.contains(QStringLiteral("/media/clubs/arnsholm/image_form_hs.png")));
    EXPECT_TRUE(paths.contains(QStringLiteral("/media/clubs/arnsholm/image_form_vs.png")));

    // A new header asks again, served from the picture cache at once.
    kits->tableView()->reloadData();
    // The loaders of the first header stay in the list: 2 from before plus 2 for the new header.
    EXPECT_EQ(kits->imageLoaders().size(), 4);
    // Checked without running the event loop in between, so a picture that had to come over the
    // network would fail here.
    EXPECT_FALSE(kits->homeKitView()->image().isNull());
}

TEST_F(Kits, RowsOpenTheLargeKitsAndAThirdKitWithoutPictureStillHasItsRow)
{
    kits = show(kit::ViewController::create<teamFormController>(club(QString())));
    kit::TableView *table = kits->tableView();
    const char *const keys[] = { "NSLocalizedStringHomeForm", "NSLocalizedStringGuestForm", "NSLocalizedStringAdditionalForm" };
    // The third address is expected to be empty, not ".png": the extension must not be added when
    // there is no picture.
    const QString expected[] = { server->baseUrl() + QStringLiteral("/media/clubs/arnsholm/image_form_h_big.png"),
                                 server->baseUrl() + QStringLiteral("/media/clubs/arnsholm/image_form_v_big.png"), QString() };
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    expectNoRawKeys(&window);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(keys[row]);
        EXPECT_EQ(driver.cellText(table, { 0, row }), kit::Strings::localized(QString::fromLatin1(keys[row])));
        ASSERT_TRUE(driver.tapRow(table, { 0, row }));
        auto *photo = waitForTopOfClass<image>();
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->url(), expected[row]);
        EXPECT_EQ(photo->title(), QString());
        // The next tap needs the kits screen on top again, so the pop is waited for within the
        // loop.
        navigation->popViewControllerAnimated(false);
        ASSERT_TRUE(waitForTop(kits.get()));
    }
}

TEST_F(Kits, LeavingWhileAKitDownloadsStopsIt)
{
    ScriptedReply slow = ScriptedReply::withBody(200, pngBytes(48, 60), "image/png");
    // Leaves a gap between the request reaching the server and its reply, in which the screen can
    // be closed.
    slow.delayMs = 600;
    server.server().http().setReply("/media/clubs/arnsholm/image_form_hs.png", slow);
    server.server().http().setReply("/media/clubs/arnsholm/image_form_vs.png", slow);

    kits = show(kit::ViewController::create<teamFormController>(club()));
    // Both kits are on their way (the server has their requests) when the screen goes.
    const auto asked = [&](const char *path) {
        // Looks at what the server has received. Leaving before both requests arrived would test a
        // download that had not begun.
        for (const auto &request : server.server().http().requests())
            if (request.path == path)
                return true;
        return false;
    };
    ASSERT_TRUE(UIDriver::runUntil(
        [&] { return asked("/media/clubs/arnsholm/image_form_hs.png") && asked("/media/clubs/arnsholm/image_form_vs.png"); }, 5000));
    // Confirms that the reply is still outstanding at the moment of leaving.
    EXPECT_TRUE(kits->homeKitView()->image().isNull());
    // The pop gives up the navigation's hold on the controller and reset() gives up the test's
    // own. If the weak pointer then expires, a running download is not keeping the screen alive.
    std::weak_ptr<teamFormController> gone = kits;
    navigation->popViewControllerAnimated(false);
    kits.reset();
    ASSERT_TRUE(UIDriver::runUntil([&] { return gone.expired(); }));

    // Waits beyond the 600 ms delay. Looking in the cache straight away would succeed even if the
    // downloads were still running.
    ASSERT_TRUE(waitPastReplies(1000));
    EXPECT_FALSE(ImageCache::instance().isRemoteFileCached(server->baseUrl() + QStringLiteral("/media/clubs/arnsholm/image_form_hs.png")));
    EXPECT_FALSE(ImageCache::instance().isRemoteFileCached(server->baseUrl() + QStringLiteral("/media/clubs/arnsholm/image_form_vs.png")));
}

} // namespace
