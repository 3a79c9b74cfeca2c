// The web viewer: pages, HTML, the ".mp4" rule, the save offer and its
// notification, the empty states and the network-activity count.
#include "app/KaldoAppDelegate.h"
#include "media/videoCache.h"
#include "media/webViewController.h"
#include "ui/UINoContentView.h"

#include "support/ActivityIndicatorRecorder.h"
#include "support/ServerFixture.h"
#include "support/UIDriver.h"

#include <kit/foundation/Dates.h>
#include <kit/foundation/NotificationCenter.h>
#include <kit/foundation/Strings.h>
#include <kit/media/MoviePlayerViewController.h>
#include <kit/media/WebView.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Application.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/Device.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/TabBarController.h>
#include <kit/ui/Window.h>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct LinkCase {
    const char *name;
    const char *link;
    bool video;
    // The case's name in test output instead of its bytes.
    friend void PrintTo(const LinkCase &c, std::ostream *os) { *os << c.name; }
};

// Runs the ".mp4" rule on bare strings, with no screen or server involved.
class WebViewerLink : public testing::TestWithParam<LinkCase> { };

TEST_P(WebViewerLink, PlaysOnlyLinksWhoseLastComponentEndsInMp4)
{
    EXPECT_EQ(webViewController::isVideoLink(QString::fromUtf8(GetParam().link)), GetParam().video);
}

// The rule looks at the last path component as plain text and minds its case. In
// "goal.mp4?start=10" the query counts as part of that component, so it doesn't end in ".mp4". A
// trailing slash is ignored, which leaves "goal.mp4". In "mp4/page" the last component is "page".
// "Plain" shows that no scheme or host is needed.
INSTANTIATE_TEST_SUITE_P(Links, WebViewerLink,
    testing::Values(LinkCase { "Video", "http://h/media/video/goal.mp4", true }, LinkCase { "UpperCase", "http://h/goal.MP4", false },
        LinkCase { "MixedCase", "http://h/goal.Mp4", false }, LinkCase { "QueryAfter", "http://h/goal.mp4?start=10", false },
        LinkCase { "TrailingSlash", "http://h/goal.mp4/", true }, LinkCase { "MoreAfter", "http://h/goal.mp4.html", false },
        LinkCase { "FolderNamedMp4", "http://h/mp4/page", false }, LinkCase { "Page", "http://h/news.html", false },
        LinkCase { "Plain", "goal.mp4", true }),
    [](const auto &info) { return std::string(info.param.name); });

// Shows the viewer on top of a plain root screen and listens for the save notification in place of
// the Downloads tab. The app delegate that counts network activity is the first member, so it is
// destroyed after the screens and the server.
class WebViewer : public testing::Test {
protected:
    void SetUp() override
    {
        root = kit::ViewController::create<kit::ViewController>();
        navigation = kit::ViewController::create<kit::NavigationController>(root);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        // The fixture itself is the observer's key, which is what TearDown uses to remove it. The
        // handler captures this, so it must not outlive the fixture.
        kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("NSNotificationSaveVideoInGallery"),
            [this](const kit::Notification &notification) {
                saved.append(notification.object.toMap());
                // Recorded inside the handler because the order can't be seen later: once the
                // screen has closed, nothing tells whether the notification came before or after.
                stackSizeWhenSaved = int(navigation->viewControllers().size());
            });
    }
    void TearDown() override { kit::NotificationCenter::defaultCenter().removeObserver(this); }

    void push(const std::shared_ptr<webViewController> &screen)
    {
        // A second owner besides the test's own variable. A test that wants the controller
        // destroyed has to reset both.
        viewer = screen;
        navigation->pushViewController(screen, false);
        ASSERT_TRUE(screen->isViewLoaded());
    }
    // Null when nothing is presented and also when the topmost screen is not a movie player. The
    // pointer is borrowed from the window's list, so the tests ask again each time instead of
    // keeping it.
    kit::MoviePlayerViewController *presentedPlayer() const
    {
        const auto modals = window.modalControllers();
        return modals.empty() ? nullptr : dynamic_cast<kit::MoviePlayerViewController *>(modals.back().get());
    }

    KaldoAppDelegate app;
    ServerFixture server;
    kit::Window window;
    UIDriver driver { &window };
    std::shared_ptr<kit::ViewController> root;
    std::shared_ptr<kit::NavigationController> navigation;
    std::shared_ptr<webViewController> viewer;
    QList<QVariantMap> saved;
    // Minus one means no notification has come yet, a value no real stack size can have.
    int stackSizeWhenSaved { -1 };
};

TEST_F(WebViewer, APageReplacesTheTitleByItsDocumentTitle)
{
    server->setReply("/pages/news.html", ScriptedReply::withBody(200, "<html><head><title>Club news</title></head><body>News</body></html>", "text/html"));
    auto screen = webViewController::initWithLink(server.directUrl(QStringLiteral("/pages/news.html")));
    // A title that no page here carries, so the change to the document's own title can be told
    // apart from the start state.
    screen->setTitle(QStringLiteral("<opener>"));
    push(screen);

    ASSERT_TRUE(UIDriver::runUntil([&] { return screen->title() == QStringLiteral("Club news"); }, 60000));
    // Read as soon as the title changes, so the activity count must have been taken back by then.
    EXPECT_EQ(app.networkingCount(), 0);
    EXPECT_EQ(screen->noContentView(), nullptr);
    EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
}

TEST_F(WebViewer, APageWithoutTitleLeavesAnEmptyTitle)
{
    auto screen = webViewController::initWithHTML(QStringLiteral("<p>Preview without a title</p>"));
    // Without this the title could be empty from the start, and the wait below would pass before
    // the page had loaded.
    screen->setTitle(QStringLiteral("<opener>"));
    push(screen);
    ASSERT_TRUE(UIDriver::runUntil([&] { return screen->title().isEmpty(); }, 60000));
    EXPECT_EQ(screen->noContentView(), nullptr);
}

TEST_F(WebViewer, EmptyHTMLLoadsAnEmptyPageInsteadOfTheEmptyState)
{
    auto screen = webViewController::initWithHTML(QStringLiteral(""));
    screen->setTitle(QStringLiteral("<opener>"));
    push(screen);
    ASSERT_TRUE(UIDriver::runUntil([&] { return screen->title().isEmpty(); }, 60000));
    EXPECT_EQ(screen->noContentView(), nullptr);
}

TEST_F(WebViewer, AbsentHTMLShowsTheEmptyState)
{
    // A default-made QString is null. It compares equal to an empty one, so code that treats
    // absent HTML differently has to ask isNull(). The empty state is checked right after the
    // push, with no waiting.
    auto screen = webViewController::initWithHTML(QString());
    push(screen);
    ASSERT_NE(screen->noContentView(), nullptr);
    EXPECT_EQ(screen->noContentView()->text(), kit::Strings::localized(QStringLiteral("NSLocalizedStringWebControllerNoContent")));
}

TEST_F(WebViewer, AFailedLoadTakesTheActivityCountBack)
{
    // The server closes the connection without answering, so the load fails without any HTTP
    // status.
    server->setReply("/pages/broken.html", ScriptedReply::dropped(ScriptedReply::Drop::BeforeReply));
    auto screen = webViewController::initWithLink(server.directUrl(QStringLiteral("/pages/broken.html")));
    // Recorded from before the load: a dropped connection fails at once.
    const ActivityIndicatorRecorder activity;
    push(screen);
    // Waits on recorded changes instead of polling the count, which could go up and back down
    // between two looks. The order true, then false shows that the load was counted and then taken
    // back.
    ASSERT_TRUE(activity.waitForChanges(2)) << activity.changes().size();
    EXPECT_EQ(activity.changes(), (QList<bool> { true, false }));
    EXPECT_EQ(app.networkingCount(), 0);
    EXPECT_FALSE(screen->webView()->isLoading());
    EXPECT_EQ(driver.visibleAlert(), nullptr);
}

TEST_F(WebViewer, ALinkTheWebViewRefusesLeavesOtherActivityCounted)
{
    // One activity is counted in advance. If the refused load took back a count it had never
    // added, this would fall to 0. The wait below is expected to time out: it fails the test if
    // the count leaves 1 within the limit.
    app.didStartNetworking();
    auto screen = webViewController::initWithLink(QStringLiteral("ftp://h/pages/news.html"));
    push(screen);
    // The refusal is reported as a failed load that never started.
    EXPECT_FALSE(UIDriver::runUntil([&] { return app.networkingCount() != 1; }, 500));
    EXPECT_EQ(driver.visibleAlert(), nullptr);
}

TEST_F(WebViewer, GoingAwayWhileLoadingTakesTheActivityCountBack)
{
    // The reply is held back for 3 seconds, so the screen is left while the page is still loading.
    server->setReply("/pages/slow.html", ScriptedReply { .status = 200, .body = "<title>Slow</title>", .delayMs = 3000 });
    auto screen = webViewController::initWithLink(server.directUrl(QStringLiteral("/pages/slow.html")));
    push(screen);
    ASSERT_TRUE(UIDriver::runUntil([&] { return app.networkingCount() == 1; }, 60000));
    // Another transfer runs meanwhile: only the page's own count goes.
    app.didStartNetworking();

    navigation->popViewControllerAnimated(false);
    // The fixture and the test both own the controller, so both let go for it to be destroyed in
    // the middle of its load.
    viewer.reset();
    screen.reset();
    // Two activities were counted, the page and the other transfer, so 1 is what remains when the
    // page's own is gone. The next line keeps watching for a while, to catch a count that is taken
    // back twice.
    ASSERT_TRUE(UIDriver::runUntil([&] { return app.networkingCount() == 1; }, 60000));
    EXPECT_FALSE(UIDriver::runUntil([&] { return app.networkingCount() != 1; }, 300));
}

struct EmptyCase {
    const char *name;
    int type;
    int emptyType;
    // The case's name in test output instead of its bytes.
    friend void PrintTo(const EmptyCase &c, std::ostream *os) { *os << c.name; }
};

// WebViewer already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class WebViewerEmpty : public WebViewer, public testing::WithParamInterface<EmptyCase> { };

TEST_P(WebViewerEmpty, NoLinkAndNoHTMLShowsTheEmptyStateForItsType)
{
    auto screen = webViewController::initWithLink(QString());
    screen->setType(GetParam().type);
    push(screen);

    ASSERT_NE(screen->noContentView(), nullptr);
    EXPECT_EQ(screen->noContentView()->type(), GetParam().emptyType);
    EXPECT_EQ(screen->noContentView()->text(), kit::Strings::localized(QStringLiteral("NSLocalizedStringWebControllerNoContent")));
    // With nothing to load, no web view is made at all, and there is no video to offer for saving.
    EXPECT_EQ(screen->webView(), nullptr);
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem(), nullptr);
}

// The viewer's type numbers are not those of the empty view: viewer type 2 becomes 1 there. A
// number with no meaning of its own, such as 7, falls back to 0 like a plain page.
INSTANTIATE_TEST_SUITE_P(Types, WebViewerEmpty,
    testing::Values(EmptyCase { "Page", 0, 0 }, EmptyCase { "News", 1, UINoContentView::TypeNews }, EmptyCase { "Video", 2, 1 },
        EmptyCase { "Other", 7, 0 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WebViewer, AVideoNotSavedYetPlaysFromTheLinkAndOffersToSaveIt)
{
    const QString link = server.url(QStringLiteral("/media/video/goal.mp4"));
    auto screen = webViewController::initWithLink(link);
    push(screen);

    ASSERT_TRUE(UIDriver::runUntil([&] { return presentedPlayer() != nullptr; }, 60000));
    EXPECT_EQ(presentedPlayer()->contentURL(), QUrl(link));
    ASSERT_NE(screen->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem()->systemItem(), kit::BarButtonItem::SystemItem::Save);
    // The empty view has a second use here: it lies under the player and carries the text that
    // offers to save the video.
    ASSERT_NE(screen->noContentView(), nullptr);
    EXPECT_EQ(screen->noContentView()->type(), 0);
    EXPECT_EQ(screen->noContentView()->text(), kit::Strings::localized(QStringLiteral("NSLocalizedStringWebControllerYouCanSaveVideo")));
}

TEST_F(WebViewer, ASavedVideoPlaysFromItsFileWithoutSaveOffer)
{
    const QString link = QStringLiteral("http://h/media/video/saved.mp4");
    // Nothing creates a file at this path. The test compares only the address handed to the
    // player, so the cache entry is enough.
    videoCache::instance().addRemoteFileToCache(link, QStringLiteral("/tmp/1600000000.mp4"), QStringLiteral("Saved"));
    auto screen = webViewController::initWithLink(link);
    push(screen);

    ASSERT_TRUE(UIDriver::runUntil([&] { return presentedPlayer() != nullptr; }, 60000));
    EXPECT_EQ(presentedPlayer()->contentURL(), QUrl::fromLocalFile(QStringLiteral("/tmp/1600000000.mp4")));
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_EQ(screen->noContentView(), nullptr);
}

TEST_F(WebViewer, AVideoLinkThatIsNoAddressShowsTheSaveTextOnly)
{
    // The link ends in ".mp4" and so passes as a video, but "%%" is not a valid escape and no
    // address can be made from it. No player opens and no save button is offered.
    auto screen = webViewController::initWithLink(QStringLiteral("http://h/bad link%%.mp4"));
    push(screen);
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem(), nullptr);
    ASSERT_NE(screen->noContentView(), nullptr);
    // A player is presented from the event loop, so its absence means something only after the
    // loop has had time to run.
    EXPECT_FALSE(UIDriver::runUntil([&] { return presentedPlayer() != nullptr; }, 300));
}

// Brings a video screen to the point where the save question is open, leaving the answer to each
// test.
class WebViewerSave : public WebViewer {
protected:
    void openVideo(const QString &title)
    {
        link = server.url(QStringLiteral("/media/video/goal.mp4"));
        auto screen = webViewController::initWithLink(link);
        // Set before the screen is shown. A video has no document title to replace it, so this is
        // the name the saved video gets.
        screen->setTitle(title);
        push(screen);
        ASSERT_TRUE(UIDriver::runUntil([&] { return presentedPlayer() != nullptr; }, 60000));
        // The player covers the viewer's navigation bar, so it has to be gone before the save
        // button can be tapped.
        presentedPlayer()->dismissModalViewControllerAnimated(false);
        ASSERT_TRUE(UIDriver::runUntil([&] { return presentedPlayer() == nullptr; }, 60000));
        ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
        ASSERT_NE(driver.visibleAlert(), nullptr);
        EXPECT_EQ(driver.visibleAlert()->title(), QString());
        EXPECT_EQ(driver.visibleAlert()->message(), kit::Strings::localized(QStringLiteral("NSLocalizedStringSaveVideoInTheGallery")));
    }
    QString link;
};

TEST_F(WebViewerSave, OKQueuesTheVideoUnderItsTitleBeforeTheScreenCloses)
{
    openVideo(QStringLiteral("Goal of the week"));
    ASSERT_TRUE(driver.tapAlertButton(1));

    ASSERT_EQ(saved.size(), 1);
    // The whole map is compared, so a missing, extra or renamed key fails the test. The Downloads
    // tab reads the video from these two keys.
    EXPECT_EQ(saved.first(), (QVariantMap { { QStringLiteral("video_url"), link }, { QStringLiteral("video_name"), QStringLiteral("Goal of the week") } }));
    // Two screens, the root and the viewer: the notification went out before the viewer was
    // popped. The next line then waits for the stack to shrink to 1.
    EXPECT_EQ(stackSizeWhenSaved, 2);
    ASSERT_TRUE(UIDriver::runUntil([&] { return navigation->viewControllers().size() == 1; }, 60000));
}

TEST_F(WebViewerSave, WithoutTitleTheVideoIsNamedByTheCurrentDateAndTime)
{
    // The name is made from the current time, so the clock is frozen before the screen opens and
    // the expected text can be worked out from the same number.
    kit::Dates::setNowForTesting(1700000000);
    openVideo(QString());
    ASSERT_TRUE(driver.tapAlertButton(1));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().value(QStringLiteral("video_name")).toString(), kit::Dates::defaultText(1700000000));
    kit::Dates::clearNowForTesting();
}

TEST_F(WebViewerSave, CancelClosesTheScreenAndQueuesNothing)
{
    openVideo(QStringLiteral("Goal"));
    ASSERT_TRUE(driver.tapAlertButton(0));
    EXPECT_TRUE(saved.isEmpty());
    // Cancel refuses the saving, not the leaving: the screen closes just as it does after OK.
    ASSERT_TRUE(UIDriver::runUntil([&] { return navigation->viewControllers().size() == 1; }, 60000));
}

TEST(WebViewerTablet, TurningLaysTheEmptyStateOutForTheNewOrientation)
{
    // Set before the window and the screens are made, so that all of them are laid out for a
    // tablet.
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Tablet);
    kit::Window window;
    UIDriver driver { &window };
    auto navigation = kit::ViewController::create<kit::NavigationController>(kit::ViewController::create<kit::ViewController>());
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    auto screen = webViewController::initWithLink(QString());
    screen->setType(webViewController::TypeNews);
    navigation->pushViewController(screen, false);
    ASSERT_NE(screen->noContentView(), nullptr);
    EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation::LandscapeLeft));

    ASSERT_TRUE(driver.turnDevice(kit::InterfaceOrientation::LandscapeLeft));
    const kit::Image landscape = screen->noContentView()->getLogoImage(kit::InterfaceOrientation::LandscapeLeft);
    // Two null images would compare as equal, so the picture has to exist before the comparison
    // can mean anything.
    ASSERT_FALSE(landscape.isNull());
    EXPECT_EQ(screen->noContentView()->imageView()->image().toQImage(), landscape.toQImage());
    // Laid out as when it is made in landscape: the picture across the whole
    // view below the bars, the message under the picture's drawing.
    EXPECT_EQ(screen->view()->frame(), QRectF(0, 20 + 32, 1024, 768 - 20 - 32));
    // The view is 768 - 20 - 32 = 716 high, and the empty view fills it from its own origin.
    EXPECT_EQ(screen->noContentView()->frame(), screen->view()->bounds());
    EXPECT_EQ(screen->noContentView()->imageView()->frame(), screen->view()->bounds());
    // With a height of 716 the message starts at 716 * 2 / 3 + 40, about 517.3. The height is a
    // floating-point number, so the division is not cut to a whole one.
    EXPECT_EQ(screen->noContentView()->textLabel()->frame().y(), screen->view()->bounds().height() * 2 / 3 + 40);
    EXPECT_EQ(screen->noContentView()->textLabel()->frame().width(), 1024 - 40);
}

// In the tabs of a phone the save offer fills the screen below the bars,
// down to where the hidden tab bar was, once the player over it closes,
// also when the player was turned to landscape and the interface turns
// back upright as it closes.
TEST(WebViewerInTabs, TheSaveOfferFillsTheScreenBelowTheBarsOnceThePlayerCloses)
{
    const struct {
        const char *name;
        bool turnPlayer;
    } cases[] = { { "player left upright", false }, { "player turned to landscape", true } };
    for (const auto &c : cases) {
        // Adds the case's name to a failure message, since both cases run inside a single test.
        SCOPED_TRACE(c.name);
        // The app, server, window and screens are made anew in each pass, so the second case
        // doesn't start from screens the first one has turned or closed.
        KaldoAppDelegate app;
        ServerFixture server;
        kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
        kit::Window window;
        UIDriver driver { &window };
        auto navigation = kit::ViewController::create<kit::NavigationController>(kit::ViewController::create<kit::ViewController>());
        auto tabs = kit::ViewController::create<kit::TabBarController>();
        tabs->setViewControllers({ navigation, kit::ViewController::create<kit::ViewController>() });
        window.setRootViewController(tabs);
        window.makeKeyAndVisible();
        auto screen = webViewController::initWithLink(server.url(QStringLiteral("/media/video/goal.mp4")));
        // Pushed with animation, unlike in the tests above, so the test waits for the animations
        // to end before it touches the player.
        navigation->pushViewController(screen, true);
        ASSERT_TRUE(UIDriver::runUntil([&] { return !window.modalControllers().empty(); }, 60000));
        ASSERT_TRUE(UIDriver::waitForAnimations());
        // Shares ownership, so the player stays alive while it is being closed and taken out of
        // the window's list.
        auto player = std::dynamic_pointer_cast<kit::MoviePlayerViewController>(window.modalControllers().back());
        ASSERT_NE(player, nullptr);
        if (c.turnPlayer) {
            ASSERT_TRUE(driver.turnDevice(kit::InterfaceOrientation::LandscapeLeft));
        }
        player->done();
        ASSERT_TRUE(UIDriver::runUntil([&] { return window.modalControllers().empty(); }, 60000));
        // The list of modal controllers can be empty while the layout is still moving. The frames
        // are read once the animations are over.
        ASSERT_TRUE(UIDriver::waitForAnimations());

        EXPECT_EQ(kit::Application::sharedApplication()->statusBarOrientation(), kit::InterfaceOrientation::Portrait);
        ASSERT_NE(screen->noContentView(), nullptr);
        // Converted to window coordinates, so that a parent view in the wrong place would show
        // too. The bars take 20 + 44 = 64 at the top, and the remaining 416 reach down to 480, the
        // bottom of the screen, with no strip left for the tab bar.
        EXPECT_EQ(screen->noContentView()->convertRectToView(screen->noContentView()->bounds(), &window), QRectF(0, 20 + 44, 320, 480 - 20 - 44));
    }
}

} // namespace
