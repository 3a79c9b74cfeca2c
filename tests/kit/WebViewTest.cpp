#include "kit/media/WebView.h"
#include "kit/media/WebViewDelegate.h"
#include "kit/net/URLRequest.h"
#include "support/ServerFixture.h"
#include "support/UIDriver.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct RecordingDelegate : kit::WebViewDelegate {
    QStringList events;
    void webViewDidStartLoad(kit::WebView *) override { events << QStringLiteral("start"); }
    void webViewDidFinishLoad(kit::WebView *) override { events << QStringLiteral("finish"); }
    void webViewDidFailLoadWithError(kit::WebView *, const QString &) override { events << QStringLiteral("fail"); }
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

    QString evaluate(const QString &script)
    {
        QString result = QStringLiteral("<none>");
        bool done = false;
        view->evaluateJavaScript(script, [&](const QString &text) {
            result = text;
            done = true;
        });
        EXPECT_TRUE(UIDriver::runUntil([&] { return done; }, 5000));
        return result;
    }

    RecordingDelegate delegate;
    std::unique_ptr<kit::WebView> view;
};

TEST_F(WebViewTest, TitleOfALoadedPageIsReadBack)
{
    view->loadHTMLString(QStringLiteral("<html><head><title>Match report</title></head><body>Text</body></html>"));
    ASSERT_TRUE(UIDriver::runUntil([&] { return delegate.ended(); }, 10000));
    EXPECT_EQ(delegate.events, (QStringList { QStringLiteral("start"), QStringLiteral("finish") }));
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(evaluate(QStringLiteral("document.title")), QStringLiteral("Match report"));
}

TEST_F(WebViewTest, APageFromTheServerGivesItsTitle)
{
    ServerFixture server;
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
    EXPECT_EQ(evaluate(QStringLiteral("window.location.protocol")), QStringLiteral("data:"));
}

TEST_F(WebViewTest, HtmlWithoutTitleGivesAnEmptyTitle)
{
    view->loadHTMLString(QStringLiteral("<p>No title here</p>"));
    ASSERT_TRUE(UIDriver::runUntil([&] { return delegate.ended(); }, 10000));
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
        delegate.events.clear();
        view->loadRequest(QUrl(QString::fromLatin1(address)));
        ASSERT_TRUE(UIDriver::runUntil([&] { return delegate.ended(); }, 5000));
        EXPECT_EQ(delegate.events, QStringList { QStringLiteral("fail") });
    }
}

// A listener that accepts connections and never answers, so a load stays open
// until the web view gives it up.
class SilentServer {
public:
    SilentServer()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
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
    ASSERT_TRUE(UIDriver::runUntil([&] { return server.connections > 0 && view->isLoading(); }, 10000));
    view.reset();
    EXPECT_TRUE(UIDriver::runUntil([&] { return server.closed == server.connections; }, 10000));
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
    view->loadRequest(server.url(), 1);
    ASSERT_TRUE(UIDriver::runUntil([&] { return delegate.ended(); }, 5000));
    EXPECT_EQ(delegate.events, (QStringList { QStringLiteral("start"), QStringLiteral("fail") }));
}

} // namespace
