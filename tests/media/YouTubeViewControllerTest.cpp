// The stadium video screen: its page full screen, and the silent video that
// replaces the page when the screen goes.
#include "media/YouTubeViewController.h"

#include "support/LogCapture.h"
#include "support/ServerFixture.h"

#include <kit/media/WebView.h>
#include <kit/ui/Bundle.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/Screen.h>
#include <kit/ui/View.h>
#include <kit/ui/Window.h>

#include <QFile>
#include "support/UIDriver.h"

#include <gtest/gtest.h>

namespace {

// The answer arrives through a callback, so the result starts as a marker and the event loop runs
// until the callback has overwritten it. An empty answer therefore still counts as an answer.
// After five seconds without one the test is marked failed and the marker itself is returned, so a
// caller's comparison fails too.
QString evaluate(kit::WebView *view, const QString &script)
{
    QString result = QStringLiteral("<none>");
    view->evaluateJavaScript(script, [&](const QString &text) { result = text; });
    EXPECT_TRUE(UIDriver::runUntil([&] { return result != QStringLiteral("<none>"); }, 5000));
    return result;
}

// Members are destroyed in reverse order, so the server is still there while the controllers and
// the window go.
class StadiumVideo : public testing::Test {
protected:
    void open(const QString &link)
    {
        screen = kit::ViewController::create<YouTubeViewController>(link);
        navigation = kit::ViewController::create<kit::NavigationController>(screen);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }

    ServerFixture server;
    kit::Window window;
    std::shared_ptr<YouTubeViewController> screen;
    std::shared_ptr<kit::NavigationController> navigation;
};

TEST_F(StadiumVideo, LoadsItsPageOverTheWholeScreen)
{
    server->setReply("/pages/stadium-video.html", ScriptedReply::withBody(200, "<title>Stadium</title><p>video</p>", "text/html"));
    open(server.directUrl(QStringLiteral("/pages/stadium-video.html")));

    ASSERT_TRUE(server->waitForRequest(1, 10000).has_value());
    EXPECT_EQ(server->requests().first().path, QByteArray("/pages/stadium-video.html"));
    EXPECT_EQ(screen->webView()->frame(), kit::Screen::bounds());
    EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
    EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation::LandscapeLeft));
}

TEST_F(StadiumVideo, AnEmptyLinkLoadsNothing)
{
    open(QString());
    EXPECT_FALSE(screen->webView()->isLoading());
    // The script yields an empty string both when there is no body and when the body is empty, so
    // either state passes.
    EXPECT_EQ(evaluate(screen->webView(), QStringLiteral("document.body ? document.body.innerHTML : ''")), QString());
    EXPECT_EQ(server->requestCount(), 0);
}

TEST_F(StadiumVideo, StoppingReplacesThePageByTheShippedVideo)
{
    server->setReply("/pages/playing.html", ScriptedReply::withBody(200, "<title>Playing</title>", "text/html"));
    open(server.directUrl(QStringLiteral("/pages/playing.html")));
    // Waiting for the title proves that the page has really loaded. Stopping any earlier could not
    // show that a loaded page gets replaced.
    ASSERT_TRUE(UIDriver::runUntil([&] { return evaluate(screen->webView(), QStringLiteral("document.title")) == QStringLiteral("Playing"); }, 10000));

    screen->stopPlayback();

    EXPECT_TRUE(screen->webView()->isHidden());
    // Hiding is checked at once, but the video document loads asynchronously and has to be polled
    // for. String() turns the boolean into text that can be compared.
    ASSERT_TRUE(UIDriver::runUntil(
        [&] { return evaluate(screen->webView(), QStringLiteral("String(document.querySelector('video') !== null)")) == QStringLiteral("true"); },
        10000));
    // An empty title shows that the old document is gone, not merely hidden.
    EXPECT_EQ(evaluate(screen->webView(), QStringLiteral("document.title")), QString());
}

TEST_F(StadiumVideo, AScreenThatGoesStopsItsVideo)
{
    server->setReply("/pages/playing.html", ScriptedReply::withBody(200, "<title>Playing</title>", "text/html"));
    open(server.directUrl(QStringLiteral("/pages/playing.html")));
    ASSERT_TRUE(UIDriver::runUntil([&] { return evaluate(screen->webView(), QStringLiteral("document.title")) == QStringLiteral("Playing"); }, 10000));

    // Capturing starts only now, so lines logged while the page was opening are not counted.
    LogCapture log;
    std::weak_ptr<YouTubeViewController> gone = screen;
    // The window, the navigation controller and the fixture each hold on to the screen, directly
    // or through one another. The weak pointer expires only after all of them have let go.
    window.setRootViewController(nullptr);
    navigation.reset();
    screen.reset();
    ASSERT_TRUE(UIDriver::runUntil([&] { return gone.expired(); }));
    const QString stopVideo = kit::Bundle::urlForResource(YouTubeViewController::stopVideoResourceName()).toDisplayString();
    // Exactly one load is expected: stopping once on disappearing and again on destruction would
    // log two.
    EXPECT_EQ(log.linesContaining(QStringLiteral("WebView loadData: video/mp4 ") + stopVideo).size(), 1) << log.lines().join(u'\n').toStdString();
}

TEST(StadiumVideoResource, IsAShortMp4InTheBundle)
{
    QFile file(kit::Bundle::pathForResource(YouTubeViewController::stopVideoResourceName()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_LT(bytes.size(), 16 * 1024);
    // An MP4 file begins with a four-byte box size followed by the box type, so the type is at
    // bytes 4 to 7.
    EXPECT_EQ(bytes.mid(4, 4), QByteArray("ftyp"));
    EXPECT_TRUE(bytes.contains("moov"));
}

} // namespace
