/*
 * Drives kit::WebView through real loads and checks the order of its delegate callbacks, the
 * resulting page and its teardown. Loads are asynchronous, so the tests start one and then run the
 * event loop with UIDriver::runUntil until the recording delegate has seen an end. Silent local
 * listeners keep loads open for the stop, time-out and destruction cases. Later tests place a page
 * inside view controllers, cover it with modal screens, and finally run one case in a child
 * process to see how the application exits while a page is still held.
 */
#include "kit/media/WebView.h"
#include "kit/media/WebViewDelegate.h"
#include "kit/net/URLRequest.h"
#include "kit/media/MoviePlayerViewController.h"
#include "kit/ui/Animation.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"
#include "support/ServerFixture.h"
#include "support/UIDriver.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Writes the callbacks down in order, so a test can compare the whole sequence and notice a
// missing, repeated or misplaced one.
struct RecordingDelegate : kit::WebViewDelegate {
    QStringList events;
    void webViewDidStartLoad(kit::WebView *) override { events << QStringLiteral("start"); }
    void webViewDidFinishLoad(kit::WebView *) override { events << QStringLiteral("finish"); }
    void webViewDidFailLoadWithError(kit::WebView *, const QString &) override { events << QStringLiteral("fail"); }
    // True after either outcome, so a wait on it returns promptly when a load fails; the events
    // then tell which outcome it was.
    bool ended() const { return events.contains(QStringLiteral("finish")) || events.contains(QStringLiteral("fail")); }
};

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = std::make_unique<kit::WebView>();
        view->resize(320, 480);
        view->show();
        view->setDelegate(&delegate);
        ASSERT_TRUE(view->hasEngine());
    }

    // Turns the asynchronous script call into a blocking one by running the event loop until the
    // callback sets done, for at most 5000 ms.
    QString evaluate(const QString &script)
    {
        // The placeholder keeps a script that never answered apart from one that answered with an
        // empty string.
        QString result = QStringLiteral("<none>");
        bool done = false;
        view->evaluateJavaScript(script, [&](const QString &text) {
            result = text;
            done = true;
        });
        EXPECT_TRUE(UIDriver::runUntil([&] { return done; }, 5000));
        return result;
    }

    // Declared before the view and so destroyed after it: the view holds a pointer to this
    // delegate until it goes.
    RecordingDelegate delegate;
    std::unique_ptr<kit::WebView> view;
};

TEST_F(WebViewTest, TitleOfALoadedPageIsReadBack)
{
    view->loadHTMLString(QStringLiteral("<html><head><title>Match report</title></head><body>Text</body></html>"));
    ASSERT_TRUE(UIDriver::runUntil([&] { return delegate.ended(); }, 10000));
    // Exactly one start and one finish, in that order.
    EXPECT_EQ(delegate.events, (QStringList { QStringLiteral("start"), QStringLiteral("finish") }));
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(evaluate(QStringLiteral("document.title")), QStringLiteral("Match report"));
}

TEST_F(WebViewTest, APageFromTheServerGivesItsTitle)
{
    ServerFixture server;
    // The reply has to be in place before the load asks for it.
    server->setReply("/news/1", ScriptedReply::withBody(200, "<html><head><title>Derby day</title></head><body>News</body></html>", "text/html; charset=utf-8"));
    view->loadRequest(kit::URLRequest(server.directUrl(QStringLiteral("/news/1"))));
    ASSERT_TRUE(UIDriver::runUntil([&] { return delegate.ended(); }, 10000));
    EXPECT_EQ(delegate.events, (QStringList { QStringLiteral("start"), QStringLiteral("finish") }));
    EXPECT_EQ(evaluate(QStringLiteral("document.title")), QStringLiteral("Derby day"));
}

TEST_F(WebViewTest, APageCannotNavigateToALocalFile)
{
    view->loadHTMLString(QStringLiteral("<title>Start</title><script>window.location.href = 'file:///etc/hostname';</script>"));
    ASSERT_TRUE(UIDriver::runUntil([&] { return delegate.ended(); }, 10000));
    // The refused navigation never starts a load of its own.
    EXPECT_FALSE(UIDriver::runUntil([&] { return delegate.events.size() > 2; }, 500));
    EXPECT_EQ(evaluate(QStringLiteral("document.title")), QStringLiteral("Start"));
    // HTML loaded from a string without a base address sits at a data: address. Had the script's
    // navigation gone through, the protocol would be file: instead.
    EXPECT_EQ(evaluate(QStringLiteral("window.location.protocol")), QStringLiteral("data:"));
}

TEST_F(WebViewTest, HtmlWithoutTitleGivesAnEmptyTitle)
{
    view->loadHTMLString(QStringLiteral("<p>No title here</p>"));
    ASSERT_TRUE(UIDriver::runUntil([&] { return delegate.ended(); }, 10000));
    // QString() compares equal to an empty string, but not to the placeholder that evaluate()
    // starts with.
    EXPECT_EQ(evaluate(QStringLiteral("document.title")), QString());
}

TEST_F(WebViewTest, DataWithMimeTypeAndBaseAddressLoads)
{
    view->loadData(QByteArrayLiteral("<title>From data</title>"), QStringLiteral("text/html"), QUrl(QStringLiteral("http://127.0.0.1/base/")));
    ASSERT_TRUE(UIDriver::runUntil([&] { return delegate.ended(); }, 10000));
    EXPECT_EQ(delegate.events.last(), QStringLiteral("finish"));
    EXPECT_EQ(evaluate(QStringLiteral("document.title")), QStringLiteral("From data"));
}

TEST_F(WebViewTest, AddressesOtherThanWebOnesAreRefused)
{
    for (const char *address : { "file:///etc/hostname", "qrc:/page.html", "ftp://127.0.0.1/x", "javascript:alert(1)" }) {
        SCOPED_TRACE(address);
        // The delegate serves all rows of the loop, and an end left over from the previous address
        // would satisfy the wait at once.
        delegate.events.clear();
        view->loadRequest(QUrl(QString::fromLatin1(address)));
        ASSERT_TRUE(UIDriver::runUntil([&] { return delegate.ended(); }, 5000));
        // A refused address reports its failure without a start before it.
        EXPECT_EQ(delegate.events, QStringList { QStringLiteral("fail") });
    }
}

// A listener that accepts connections and never answers, so a load stays open
// until the web view gives it up.
class SilentServer {
public:
    SilentServer()
    {
        // No port is given, so the system picks a free one, which url() reads back from the
        // server.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied until
            // it returns null.
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QTcpSocket::disconnected, [this] { ++closed; });
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/slow").arg(server.serverPort())); }
    QTcpServer server;
    int connections { 0 };
    int closed { 0 };
};

TEST_F(WebViewTest, LoadingStopsWhenTheViewGoesAway)
{
    SilentServer server;
    view->loadRequest(server.url());
    // At least one connection must have arrived, or the later comparison of closed with
    // connections would hold trivially as 0 == 0.
    ASSERT_TRUE(UIDriver::runUntil([&] { return server.connections > 0 && view->isLoading(); }, 10000));
    view.reset();
    // The engine may open more than one connection, so all those accepted must be closed, not just
    // one.
    EXPECT_TRUE(UIDriver::runUntil([&] { return server.closed == server.connections; }, 10000));
    // Destroying the view mid-load reports neither a finish nor a failure to the delegate.
    EXPECT_EQ(delegate.events, QStringList { QStringLiteral("start") });
}

TEST_F(WebViewTest, StopEndsALoadWithAFailure)
{
    SilentServer server;
    view->loadRequest(server.url());
    ASSERT_TRUE(UIDriver::runUntil([&] { return view->isLoading(); }, 10000));
    view->stopLoading();
    ASSERT_TRUE(UIDriver::runUntil([&] { return delegate.ended(); }, 5000));
    EXPECT_EQ(delegate.events.last(), QStringLiteral("fail"));
    EXPECT_FALSE(view->isLoading());
}

TEST_F(WebViewTest, ALoadThatOutlivesItsTimeOutFails)
{
    SilentServer server;
    // The second argument is the time-out. It has to run out well within the 5000 ms wait below,
    // since the server never answers.
    view->loadRequest(server.url(), 1);
    ASSERT_TRUE(UIDriver::runUntil([&] { return delegate.ended(); }, 5000));
    EXPECT_EQ(delegate.events, (QStringList { QStringLiteral("start"), QStringLiteral("fail") }));
}

} // namespace

namespace {

// A screen showing a web view that was never given anything to load; it can
// present a screen over itself while its view is being built, as the video
// viewer does with its movie player.
class BlankPageScreen : public kit::ViewController {
public:
    // Builds the root view with the page in it. The fields modalWhileBuilding and clear are read
    // here, so they must be set before the screen's view is first needed.
    void loadView() override
    {
        auto *root = new kit::View(QRectF(0, 0, 320, 416));
        setView(root);
        page = new kit::WebView(root->bounds());
        page->setOpaque(!clear);
        root->addSubview(page);
        // Presents the modal while this method is still running, when the page is already in the
        // root view but the screen is not yet fully shown.
        if (modalWhileBuilding)
            presentModalViewController(modalWhileBuilding, true);
    }
    // Null until loadView has run, which is why the waits test it before asking whether it is
    // visible.
    kit::WebView *page { nullptr };
    std::shared_ptr<kit::ViewController> modalWhileBuilding;
    bool clear { false };
};

struct ModalCase {
    const char *name;
    bool movie;          // the movie player, else a plain screen
    bool whileBuilding;  // presented from the page screen's view building
    bool pushed;         // the page screen on a navigation stack
    bool loadAfterwards; // else the page goes with its screen, never loaded
    bool clear { false }; // a clear background, as under the anthem's lyrics
};

// Found by GoogleTest through the namespace of ModalCase; failures then show the case's name
// instead of the raw bytes of the struct.
void PrintTo(const ModalCase &c, std::ostream *out)
{
    *out << c.name;
}

class WebViewUnderAModal : public ::testing::TestWithParam<ModalCase> { };

// Shows the page, covers it with a modal, dismisses that, optionally pops the screen and loads a
// page, and then lets everything be destroyed. Each step waits for the one before to show on
// screen.
TEST_P(WebViewUnderAModal, AnUnloadedPageOutlivesAModalOverItAndGoesWithItsScreen)
{
    const ModalCase c = GetParam();
    kit::Window window;
    auto home = kit::ViewController::create<kit::ViewController>();
    auto nav = kit::ViewController::create<kit::NavigationController>(home);
    auto screen = kit::ViewController::create<BlankPageScreen>();
    std::shared_ptr<kit::ViewController> modal = c.movie
        ? std::shared_ptr<kit::ViewController>(kit::ViewController::create<kit::MoviePlayerViewController>(QUrl(QStringLiteral("http://127.0.0.1:9/none.mp4"))))
        : kit::ViewController::create<kit::ViewController>();
    if (c.whileBuilding)
        screen->modalWhileBuilding = modal;
    screen->clear = c.clear;
    // A case that is not pushed makes the page screen itself the root, and the navigation
    // controller stays unused.
    window.setRootViewController(c.pushed ? std::shared_ptr<kit::ViewController>(nav) : screen);
    window.makeKeyAndVisible();
    if (c.pushed)
        nav->pushViewController(screen, true);
    ASSERT_TRUE(UIDriver::runUntil([&] { return screen->page && screen->page->isVisible(); }, 5000));
    // Focus starts in the page and later moves to the modal's view, so the modal is dismissed
    // while it has the focus.
    screen->page->setFocus();
    if (!c.whileBuilding)
        screen->presentModalViewController(modal, true);
    ASSERT_TRUE(UIDriver::runUntil([&] { return modal->isViewOnScreen(); }, 5000));
    modal->view()->setFocus();
    screen->dismissModalViewControllerAnimated(true);
    ASSERT_TRUE(UIDriver::runUntil([&] { return !modal->isViewOnScreen(); }, 5000));
    if (c.pushed) {
        // The local shared_ptr keeps the screen alive after the pop, so the load below can still
        // use its page.
        nav->popViewControllerAnimated(true);
        ASSERT_TRUE(UIDriver::runUntil([&] { return !screen->isViewOnScreen(); }, 5000));
    }
    if (c.loadAfterwards) {
        // The page still works after the screens over it have gone.
        RecordingDelegate delegate;
        screen->page->setDelegate(&delegate);
        screen->page->loadHTMLString(QStringLiteral("<title>After</title>"));
        EXPECT_TRUE(UIDriver::runUntil([&] { return delegate.ended(); }, 10000));
        // The delegate is local to this block, so the page must let go of it before the block
        // ends.
        screen->page->setDelegate(nullptr);
    }
    // Leaving the scope takes the window, the screens and their views with
    // it, the web view inside its root view.
}

// The flags follow the field order of ModalCase: true, true, true, false is a movie player
// presented while a pushed page is being built, with no load afterwards. The names become part of
// the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WebViewUnderAModal,
    ::testing::Values(ModalCase { "PlainScreenOverAShownPage", false, false, false, false },
        ModalCase { "MoviePlayerOverAShownPage", true, false, false, false },
        ModalCase { "MoviePlayerWhileThePageIsBuilt", true, true, false, false },
        ModalCase { "MoviePlayerWhileAPushedPageIsBuilt", true, true, true, false },
        ModalCase { "PlainScreenOverAPushedPageThatLoadsAfterwards", false, false, true, true },
        ModalCase { "PlainScreenOverAClearPage", false, false, false, false, true }),
    [](const ::testing::TestParamInfo<ModalCase> &info) { return std::string(info.param.name); });

} // namespace

namespace {

// Run on its own (as every case is) this process ends while a screen with a
// page that failed to load slides off its navigation stack, so the slide's
// completion still holds the screen when the application goes, as after a
// tap on Back just before the app quits.
TEST(WebViewAtExit, APageThatFailedStillHeldWhenTheProcessEnds)
{
    auto window = std::make_unique<kit::Window>();
    auto home = kit::ViewController::create<kit::ViewController>();
    auto nav = kit::ViewController::create<kit::NavigationController>(home);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    auto screen = kit::ViewController::create<BlankPageScreen>();
    nav->pushViewController(screen, true);
    ASSERT_TRUE(UIDriver::runUntil([&] { return screen->page && screen->page->isVisible(); }, 5000));
    // The push has to be over first, so that the animation counted at the end is the pop's slide
    // and not this one.
    ASSERT_TRUE(UIDriver::waitForAnimations());
    RecordingDelegate delegate;
    screen->page->setDelegate(&delegate);
    // Nothing listens on the discard port of this machine.
    screen->page->loadRequest(QUrl(QStringLiteral("http://127.0.0.1:9/support")));
    ASSERT_TRUE(UIDriver::runUntil([&] { return delegate.ended(); }, 20000));
    EXPECT_EQ(delegate.events.last(), QStringLiteral("fail"));
    // The page outlives this function, while the delegate is a local that does not.
    screen->page->setDelegate(nullptr);
    // Set before the pop, because the slide it starts must still be unfinished when the test ends.
    kit::Animation::setTimeScale(1000);
    nav->popViewControllerAnimated(true);
    // Gives up the test's own reference, leaving the screen to whatever the running slide holds.
    screen.reset();
    ASSERT_GT(kit::Animation::runningCount(), 0);
    // Never deleted: the window is still there when the application goes.
    window.release();
}

// Runs the test above alone in a child process, since what matters happens after its body, while
// the application shuts down. The filter repeats that test's name and must change along with it.
TEST(WebView, APageHeldUntilTheApplicationGoesEndsTheProcessCleanly)
{
    QProcess child;
    // Merges the error output into the standard output, so that one readAll() gives the full text
    // for the failure messages.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--gtest_filter=WebViewAtExit.APageThatFailedStillHeldWhenTheProcessEnds") });
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    // A crash during shutdown shows up here, even if the child's test itself had already passed.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A filter that matches no test can also end with exit code 0, so the output must report one
    // passed test.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace
