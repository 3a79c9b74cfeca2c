/*
 * Runs URLConnection against a scripted HTTP server and checks what its delegate hears: response,
 * data, then either finish or an error. A test scripts a reply for a path, constructs the
 * connection, which starts the exchange without a further call, and spins the event loop until the
 * delegate has its outcome. RecordingDelegate serves tests about the result, while a strict
 * MockDelegate serves those where an extra callback is itself the failure. Later tests look at the
 * request from the server's side, at the host map that leads invented names to the server, and at
 * the blocking call made from a worker thread.
 */
#include "support/QtPrinters.h"
#include "support/ServerFixture.h"

#include "kit/net/HostMap.h"
#include "kit/net/URLConnection.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using kit::URLConnection;
using kit::URLRequest;
using ::testing::_;
using ::testing::InSequence;
using ::testing::StrictMock;

namespace {

// An upper bound for one wait, in milliseconds. qWaitFor returns as soon as its condition holds,
// so raising this slows down failing tests but not passing ones.
constexpr int waitMs = 5000;

// The tests wrap this in StrictMock, which turns a call without a matching expectation into a
// failure. A test that sets no expectations therefore asserts complete silence.
class MockDelegate : public kit::URLConnectionDelegate {
public:
    MOCK_METHOD(void, didReceiveResponse, (URLConnection *, int, qint64), (override));
    MOCK_METHOD(void, didReceiveData, (URLConnection *, const QByteArray &), (override));
    MOCK_METHOD(void, didFailWithError, (URLConnection *, int, const QString &), (override));
    MOCK_METHOD(void, didFinishLoading, (URLConnection *), (override));
};

// Collects what a connection reports, for tests about outcomes rather than
// about the sequence of calls.
class RecordingDelegate : public kit::URLConnectionDelegate {
public:
    void didReceiveResponse(URLConnection *, int statusCode, qint64 expectedContentLength) override
    {
        // Counted rather than flagged, so that a response reported twice shows up as 2.
        ++responses;
        status = statusCode;
        expectedLength = expectedContentLength;
    }
    // Pieces are joined in order of arrival, so tests using this class don't depend on how the
    // body was split up.
    void didReceiveData(URLConnection *, const QByteArray &data) override { body += data; }
    void didFailWithError(URLConnection *, int code, const QString &description) override
    {
        error = code;
        errorDescription = description;
    }
    void didFinishLoading(URLConnection *) override { finished = true; }
    // A response alone does not end the wait; it takes a finish or a nonzero error code.
    bool done() const { return finished || error != 0; }

    int responses { 0 };
    int status { 0 };
    // Starts at -2 because -1 is a real report, meaning that the length is unknown. A value still
    // at -2 means no response came.
    qint64 expectedLength { -2 };
    QByteArray body;
    int error { 0 };
    QString errorDescription;
    bool finished { false };
};

// The headers the app sends with every data request, in its order.
const URLRequest::HeaderFields appHeaders {
    { "Content-Length", "" }, // filled per body
    { "Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8" },
    { "Accept-Language", "ru,en-us;q=0.7,en;q=0.3" },
    { "Accept-Encoding", "gzip,deflate" },
    { "Accept-Charset", "windows-1251,utf-8;q=0.7,*;q=0.7" },
    { "Keep-Alive", "115" },
    { "Connection", "keep-alive" },
    { "Content-Type", "application/x-www-form-urlencoded; charset=UTF-8" },
    { "User-Agent", "Mozilla/5.0 (test)" },
};

// Builds a POST carrying the app's headers, set in table order because a test compares the order
// on the wire. The empty Content-Length entry is replaced by the body's byte count:
// "&task=getTeam&rank=1" gives 20.
URLRequest appPost(const QString &address, const QByteArray &body)
{
    URLRequest request(address, URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    request.setHTTPMethod("POST");
    for (const auto &[name, value] : appHeaders)
        request.setValue(QString::fromLatin1(name == "Content-Length" ? QByteArray::number(body.size()) : value), QString::fromLatin1(name));
    request.setHTTPBody(body);
    return request;
}

// With appAcceptEncoding false the header is left unset. Qt then asks for compression on its own
// and also undoes it, whereas a header set by the caller leaves decoding to the caller.
URLRequest get(const QString &address, bool appAcceptEncoding = true)
{
    URLRequest request(address, URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    if (appAcceptEncoding)
        request.setValue(QStringLiteral("gzip,deflate"), QStringLiteral("Accept-Encoding"));
    return request;
}

// One line is 53 bytes in UTF-8, as its ten Cyrillic letters take two bytes each, so the 300
// copies make 15900 bytes. The limits and lengths below are measured against that count, not
// against characters.
const QByteArray sampleText = QStringLiteral("{\"team\":[{\"name\":\"Динамо\",\"city\":\"Київ\"}]}\n").toUtf8().repeated(300);

ScriptedReply reply(int status, const QByteArray &body, ScriptedReply::Encoding encoding = ScriptedReply::Encoding::Identity,
    ScriptedReply::Transfer transfer = ScriptedReply::Transfer::ContentLength)
{
    ScriptedReply r = ScriptedReply::withBody(status, body, "application/json");
    r.encoding = encoding;
    r.transfer = transfer;
    // Small enough to cut sampleText into many pieces: 15900 bytes at 100 each is 159. The cuts
    // don't line up with the 53-byte lines.
    r.chunkSize = 100;
    return r;
}

// Runs a second exchange to its end: anything a first one, cancelled or
// deleted meanwhile, still had in flight has been delivered by then.
void waitForControlReply(ServerFixture &server, const ScriptedReply &control = ScriptedReply::withBody(200, "control"))
{
    // The reply is scripted before the connection exists, since constructing the connection starts
    // the request.
    server->setReply("/control", control);
    RecordingDelegate delegate;
    URLConnection connection(get(server.url(QStringLiteral("/control"))), &delegate);
    // ASSERT macros return from the function they stand in, which is why this helper returns void.
    // A failure here is recorded, but the calling test carries on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.done(); }, waitMs));
    ASSERT_TRUE(delegate.finished);
}

// One row of the table below: the scripted reply, whether the request sets Accept-Encoding itself,
// and what the delegate should have recorded by the end. An error of 0 means that the exchange has
// to finish normally.
struct ReplyCase {
    const char *name;
    ScriptedReply reply;
    bool appAcceptEncoding;
    int status;
    qint64 expectedLength;
    QByteArray body;
    int error;
};

// GoogleTest finds this overload by argument type and prints the row's name in messages; without
// it the struct would appear as a dump of raw bytes.
void PrintTo(const ReplyCase &c, std::ostream *out) { *out << c.name; }

// An HTTP status such as 404 or 500 is an ordinary response with a body, so those rows expect
// error 0. Compressed rows expect length -1 because a Content-Length counts the bytes on the wire,
// not the decoded ones the delegate receives. Deflate has two rows since the coding is met both
// with and without its zlib wrapper.
const ReplyCase replyCases[] = {
    { "NotFoundIsAResponse", reply(404, "missing"), true, 404, 7, "missing", 0 },
    { "ServerErrorIsAResponse", reply(500, "broken"), true, 500, 6, "broken", 0 },
    { "PlainBodyWithLength", reply(200, sampleText), true, 200, sampleText.size(), sampleText, 0 },
    { "EmptyBodyWithLengthZero", reply(200, {}), true, 200, 0, {}, 0 },
    { "GzipDecoded", reply(200, sampleText, ScriptedReply::Encoding::Gzip), true, 200, -1, sampleText, 0 },
    { "DeflateDecoded", reply(200, sampleText, ScriptedReply::Encoding::Deflate), true, 200, -1, sampleText, 0 },
    { "RawDeflateDecoded", reply(200, sampleText, ScriptedReply::Encoding::RawDeflate), true, 200, -1, sampleText, 0 },
    { "GzipInSmallChunksDecoded", reply(200, sampleText, ScriptedReply::Encoding::Gzip, ScriptedReply::Transfer::Chunked), true, 200, -1, sampleText, 0 },
    { "GzipDecodedOnceWhenQtChoseTheEncoding", reply(200, sampleText, ScriptedReply::Encoding::Gzip), false, 200, -1, sampleText, 0 },
    { "ChunkedHasNoLength", reply(200, sampleText, ScriptedReply::Encoding::Identity, ScriptedReply::Transfer::Chunked), true, 200, -1, sampleText, 0 },
    { "UntilCloseHasNoLength", reply(200, sampleText, ScriptedReply::Encoding::Identity, ScriptedReply::Transfer::UntilClose), true, 200, -1, sampleText, 0 },
    { "CorruptGzipFails", ScriptedReply { .headers = { { "Content-Encoding", "gzip" } }, .body = "not gzip at all" }, true, 200, -1, {}, kit::URLErrorCannotDecodeContentData },
    { "DroppedMidBodyFails", ScriptedReply::dropped(ScriptedReply::Drop::MidBody, sampleText), true, 200, sampleText.size(), {}, kit::URLErrorNetworkConnectionLost },
    { "DroppedBeforeReplyFails", ScriptedReply::dropped(ScriptedReply::Drop::BeforeReply), true, 0, -2, {}, kit::URLErrorNetworkConnectionLost },
};

// GoogleTest builds a new fixture object for each row, so no scripted reply or request count
// carries over from the row before.
class URLConnectionReplyTest : public ::testing::TestWithParam<ReplyCase> {
protected:
    ServerFixture server;
};

} // namespace

TEST_P(URLConnectionReplyTest, ReportsFinalOutcome)
{
    const ReplyCase &c = GetParam();
    server->setReply("/reply", c.reply);
    // Declared before the connection so that it is destroyed after it; the connection keeps
    // calling this object while it runs.
    RecordingDelegate delegate;
    URLConnection connection(get(server.url(QStringLiteral("/reply")), c.appAcceptEncoding), &delegate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.done(); }, waitMs));

    EXPECT_EQ(delegate.error, c.error) << delegate.errorDescription.toStdString();
    // Finish and error exclude each other: a row that expects an error must not have finished as
    // well.
    EXPECT_EQ(delegate.finished, c.error == 0);
    // Response, length and body are compared for successful rows alone.
    if (c.error == 0) {
        EXPECT_EQ(delegate.responses, 1);
        EXPECT_EQ(delegate.status, c.status);
        EXPECT_EQ(delegate.expectedLength, c.expectedLength);
        EXPECT_EQ(delegate.body, c.body);
    }
}

// The limit counts decoded body bytes, and 0 means no limit. A body exactly as long as the limit
// still passes.
struct LimitCase {
    const char *name;
    ScriptedReply reply;
    qint64 limit;
    int error;
};

void PrintTo(const LimitCase &c, std::ostream *out) { *out << c.name; }

// 524288 equal bytes shrink under gzip or deflate to far less than the 20000-byte limit used
// below. Counting bytes on the wire would let them through, so the limit has to be applied to the
// inflated output.
const QByteArray zeros(512 * 1024, '\0');

// The first two rows pin the boundary: 15900 announced bytes fail at a limit of 15899 and pass at
// 15900. The chunked and until-close rows announce no length, so the excess can be noticed only
// while the body is arriving.
const LimitCase limitCases[] = {
    { "AnnouncedLengthOverLimit", reply(200, sampleText), sampleText.size() - 1, kit::URLErrorDataLengthExceedsMaximum },
    { "AnnouncedLengthAtLimit", reply(200, sampleText), sampleText.size(), 0 },
    { "ChunkedOverLimit", reply(200, sampleText, ScriptedReply::Encoding::Identity, ScriptedReply::Transfer::Chunked), 1000, kit::URLErrorDataLengthExceedsMaximum },
    { "UntilCloseOverLimit", reply(200, sampleText, ScriptedReply::Encoding::Identity, ScriptedReply::Transfer::UntilClose), 1000, kit::URLErrorDataLengthExceedsMaximum },
    { "GzipInflatingPastLimit", reply(200, zeros, ScriptedReply::Encoding::Gzip), 20000, kit::URLErrorDataLengthExceedsMaximum },
    { "DeflateInflatingPastLimit", reply(200, zeros, ScriptedReply::Encoding::Deflate), 20000, kit::URLErrorDataLengthExceedsMaximum },
    { "GzipInflatingToLimit", reply(200, zeros, ScriptedReply::Encoding::Gzip), zeros.size(), 0 },
    { "NoLimit", reply(200, zeros, ScriptedReply::Encoding::Gzip, ScriptedReply::Transfer::Chunked), 0, 0 },
};

class URLConnectionLimitTest : public ::testing::TestWithParam<LimitCase> {
protected:
    ServerFixture server;
};

TEST_P(URLConnectionLimitTest, ABodyPastItsLimitFailsHavingDeliveredNoMoreThanTheLimit)
{
    const LimitCase &c = GetParam();
    server->setReply("/limited", c.reply);
    URLRequest request = get(server.url(QStringLiteral("/limited")));
    request.setMaximumBodyLength(c.limit);
    RecordingDelegate delegate;
    URLConnection connection(request, &delegate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.done(); }, waitMs));

    EXPECT_EQ(delegate.error, c.error) << delegate.errorDescription.toStdString();
    EXPECT_EQ(delegate.finished, c.error == 0);
    // The connection object is still alive here, so the count has to drop when an exchange ends,
    // not when its object is destroyed.
    EXPECT_EQ(URLConnection::runningCount(), 0);
    if (c.error == 0)
        EXPECT_EQ(delegate.body, c.reply.body);
    else
        EXPECT_LE(delegate.body.size(), c.limit);
    // The connection that follows is not hurt.
    waitForControlReply(server);
}

// The lambda turns the row's name into the test's suffix. GoogleTest requires such names to be
// unique and made of ASCII letters, digits or underscores, so a new row needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(URLConnection, URLConnectionLimitTest, ::testing::ValuesIn(limitCases),
    [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(URLConnection, URLConnectionReplyTest, ::testing::ValuesIn(replyCases),
    [](const auto &info) { return std::string(info.param.name); });

struct RedirectCase {
    const char *name;
    QByteArray location;
    int finalStatus;
    QByteArray finalBody;
};

void PrintTo(const RedirectCase &c, std::ostream *out) { *out << c.name; }

class URLConnectionRedirectTest : public ::testing::TestWithParam<RedirectCase> {
protected:
    ServerFixture server;
};

TEST_P(URLConnectionRedirectTest, ReportsOnlyTheFinalResponse)
{
    const RedirectCase &c = GetParam();
    // Both possible targets are scripted for every row; the Location value alone decides which one
    // is reached.
    server->setReply("/moved", ScriptedReply::redirect(c.location));
    server->setReply("/final", reply(200, "arrived"));
    server->setReply("/gone", reply(404, "gone"));
    StrictMock<MockDelegate> delegate;
    bool done = false;
    {
        InSequence order;
        // The expected length is that of the final body, 7 for "arrived" and 4 for "gone". Since
        // the mock is strict, a callback for the redirect reply itself would fail the test.
        EXPECT_CALL(delegate, didReceiveResponse(_, c.finalStatus, c.finalBody.size()));
        // Expects the whole body in a single call, which suits bodies of a few bytes; the tests
        // with large bodies allow several calls.
        EXPECT_CALL(delegate, didReceiveData(_, c.finalBody));
        EXPECT_CALL(delegate, didFinishLoading(_)).WillOnce([&] { done = true; });
    }
    URLConnection connection(get(server.url(QStringLiteral("/moved"))), &delegate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, waitMs));
    // One request for /moved and one for its target. In the absolute row this also shows that the
    // address in the Location header leads back to this same server.
    EXPECT_EQ(server->requestCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(URLConnection, URLConnectionRedirectTest,
    ::testing::Values(RedirectCase { "RelativeTo200", "/final", 200, "arrived" },
        RedirectCase { "RelativeTo404", "/gone", 404, "gone" },
        RedirectCase { "AbsoluteAppAddressTo200", "http://127.0.0.1:8723/final", 200, "arrived" }),
    [](const auto &info) { return std::string(info.param.name); });

class URLConnectionTest : public ::testing::Test {
protected:
    ServerFixture server;
};

TEST_F(URLConnectionTest, StalledReplyTimesOut)
{
    ScriptedReply stalled = reply(200, "late");
    // The reply is held for 3 s and the time-out is 0.2 s, given in seconds unlike delayMs. The 2
    // s bound at the end lies between the two, so the test passes only if the time-out ended the
    // wait.
    stalled.delayMs = 3000;
    server->setReply("/stalled", stalled);
    URLRequest request = get(server.url(QStringLiteral("/stalled")));
    request.setTimeoutInterval(0.2);
    RecordingDelegate delegate;
    QElapsedTimer clock;
    clock.start();
    URLConnection connection(request, &delegate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.done(); }, waitMs));
    EXPECT_EQ(delegate.error, kit::URLErrorTimedOut);
    EXPECT_EQ(delegate.errorDescription, QStringLiteral("The request timed out."));
    EXPECT_EQ(delegate.responses, 0);
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST_F(URLConnectionTest, SlowReplyWithinTimeOutArrives)
{
    ScriptedReply slow = reply(200, "in time");
    slow.delayMs = 100;
    server->setReply("/slow", slow);
    URLRequest request = get(server.url(QStringLiteral("/slow")));
    // Two seconds against a delay of 100 ms, so a time-out set but not yet due must leave the
    // exchange alone.
    request.setTimeoutInterval(2);
    RecordingDelegate delegate;
    URLConnection connection(request, &delegate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.done(); }, waitMs));
    EXPECT_TRUE(delegate.finished);
    EXPECT_EQ(delegate.body, "in time");
}

TEST_F(URLConnectionTest, CancelBeforeReplyStopsEveryCallback)
{
    ScriptedReply slow = reply(200, "late");
    slow.delayMs = 150;
    server->setReply("/slow", slow);
    StrictMock<MockDelegate> delegate;
    URLConnection connection(get(server.url(QStringLiteral("/slow"))), &delegate);
    // Waits until the server has the request, so that cancel() meets an exchange already under way
    // and not one still waiting to be sent.
    ASSERT_TRUE(server->waitForRequest(1));
    connection.cancel();
    // The control reply has the same 150 ms delay and is requested later, so the cancelled reply
    // would have been due before it. The strict mock would have caught any callback by then.
    waitForControlReply(server, slow);
}

TEST_F(URLConnectionTest, CancelRightAfterStartSendsNothingBack)
{
    StrictMock<MockDelegate> delegate;
    URLConnection connection(get(server.url(QStringLiteral("/reply"))), &delegate);
    // No event loop has run between construction and this call, so the cancel comes before
    // anything could be delivered.
    connection.cancel();
    waitForControlReply(server);
}

TEST_F(URLConnectionTest, CancelInsideResponseCallbackStopsData)
{
    server->setReply("/reply", reply(200, sampleText));
    StrictMock<MockDelegate> delegate;
    bool cancelled = false;
    // The lambda cancels through its own argument because the `connection` variable is declared
    // further down.
    EXPECT_CALL(delegate, didReceiveResponse(_, 200, sampleText.size())).WillOnce([&](URLConnection *connection, int, qint64) {
        connection->cancel();
        cancelled = true;
    });
    URLConnection connection(get(server.url(QStringLiteral("/reply"))), &delegate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancelled; }, waitMs));
    waitForControlReply(server, reply(200, sampleText));
}

// The delegate owning its connection and dropping it from inside a callback
// is the usual shape of a loader; nothing may touch the connection after.
class URLConnectionDeletionTest : public ::testing::TestWithParam<const char *> {
protected:
    ServerFixture server;
};

TEST_P(URLConnectionDeletionTest, DelegateMayDeleteConnectionInsideCallback)
{
    // Copied into a std::string so that the comparisons below look at the text and not at
    // pointers.
    const std::string when = GetParam();
    server->setReply("/reply", reply(200, sampleText, ScriptedReply::Encoding::Identity, ScriptedReply::Transfer::Chunked));
    std::unique_ptr<URLConnection> connection;
    StrictMock<MockDelegate> delegate;
    bool deleted = false;
    // Touches nothing but locals of the test, so setting the flag is still valid once the
    // connection is gone.
    const auto drop = [&] {
        connection.reset();
        deleted = true;
    };
    if (when == "response") {
        // Nothing else is expected in this case, so any data or finish reported after the deletion
        // fails the test. The length is -1 because the reply is chunked.
        EXPECT_CALL(delegate, didReceiveResponse(_, 200, -1)).WillOnce(drop);
    } else {
        EXPECT_CALL(delegate, didReceiveResponse(_, 200, -1));
        if (when == "data") {
            // WillOnce allows exactly one call. The rest of the chunked body must not be reported
            // after the first piece has dropped the connection.
            EXPECT_CALL(delegate, didReceiveData(_, _)).WillOnce(drop);
        } else {
            // How many pieces arrive depends on reading and buffering, so the count is left open
            // above one.
            EXPECT_CALL(delegate, didReceiveData(_, _)).Times(::testing::AtLeast(1));
            EXPECT_CALL(delegate, didFinishLoading(_)).WillOnce(drop);
        }
    }
    // The callbacks have to come from the event loop and not from the constructor: `connection` is
    // assigned only after construction, and until then drop would reset an empty pointer.
    connection = std::make_unique<URLConnection>(get(server.url(QStringLiteral("/reply"))), &delegate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return deleted; }, waitMs));
    waitForControlReply(server);
}

INSTANTIATE_TEST_SUITE_P(URLConnection, URLConnectionDeletionTest, ::testing::Values("response", "data", "finish"));

TEST_F(URLConnectionTest, SendsAppHeadersInTheOrderSet)
{
    const QByteArray body = "&task=getTeam&rank=1";
    RecordingDelegate delegate;
    server->setReply("/app/football/tavrin.php/", reply(200, "{}"));
    URLConnection connection(appPost(server.url(QStringLiteral("/app/football/tavrin.php/")), body), &delegate);
    const auto request = server->waitForRequest(1);
    ASSERT_TRUE(request);
    // Qt puts the Host line first; everything after it is the app's, in its order.
    QList<QByteArray> expected { "Host" };
    for (const auto &header : appHeaders)
        expected.append(header.first);
    // Comparing whole lists checks order, missing names and extra ones at once: Host plus the nine
    // app headers, ten in all.
    EXPECT_EQ(request->headerNames(), expected);
    EXPECT_EQ(request->header("Content-Length"), QByteArray::number(body.size()));
    for (const auto &[name, value] : appHeaders) {
        // The table holds only an empty placeholder for this header; its real value was checked
        // just above.
        if (name != "Content-Length") {
            EXPECT_EQ(request->header(name), value) << name.constData();
        }
    }
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->body, body);
}

TEST_F(URLConnectionTest, ContentLengthOfNonAsciiBodyIsItsUtf8ByteCount)
{
    // Mixes percent-encoded text, which is plain ASCII, with raw UTF-8. The last word has two
    // letters but four bytes, so a length counted in characters would come out too small.
    const QByteArray body = "&task=addComment&text=" + QStringLiteral("Гол! Чудово — ура").toUtf8().toPercentEncoding() + "&raw=" + QStringLiteral("ёж").toUtf8();
    RecordingDelegate delegate;
    URLConnection connection(appPost(server.url(QStringLiteral("/post")), body), &delegate);
    const auto request = server->waitForRequest(1);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->header("Content-Length"), QByteArray::number(body.size()));
    EXPECT_EQ(request->body, body);
    EXPECT_EQ(request->formValue(QStringLiteral("raw")), QStringLiteral("ёж"));
}

TEST_F(URLConnectionTest, AddressIsSentExactlyAsBuilt)
{
    // Escapes of reserved and non-ASCII characters, '+', "%2F" and "//" stay as
    // they are. (Qt would send "%41" as "A" and "%3a" as "%3A", the same
    // address by RFC 3986; the app's own escaping makes neither.)
    const QString address = server.url(QStringLiteral("/pics//a%2Bc+d~%3A/x%2Fy%20z.png?q=%2B%20+&n=%D0%9A&e=%3D%26"));
    RecordingDelegate delegate;
    URLConnection connection(get(address), &delegate);
    const auto request = server->waitForRequest(1);
    ASSERT_TRUE(request);
    // Compared as whole text, so one decoded escape or one merged slash is enough to fail.
    // FullyEncoded on the next line keeps the escapes in the QUrl's output for the same reason.
    EXPECT_EQ(QString::fromLatin1(request->target), address);
    EXPECT_EQ(connection.originalRequest().url().toString(QUrl::FullyEncoded), address);
}

TEST_F(URLConnectionTest, InvalidAddressFailsFromTheLoop)
{
    StrictMock<MockDelegate> delegate;
    bool failed = false;
    EXPECT_CALL(delegate, didFailWithError(_, kit::URLErrorBadURL, _)).WillOnce([&] { failed = true; });
    URLConnection connection(URLRequest(QStringLiteral("http://bad host/ x")), &delegate);
    // The error must not arrive during construction, when the caller does not yet hold the
    // connection. It is delivered once the loop runs.
    EXPECT_FALSE(failed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return failed; }, waitMs));
}

TEST(URLConnectionHostMap, MappedHostReachesFixtureWithItsOwnHostHeader)
{
    // The .test domain is reserved and does not resolve in public DNS, so the request can reach
    // the server only through the map entry for this name and port.
    ServerFixture server(QStringLiteral("data.example.test:8723"));
    server->setReply("/app/football/tavrin_apns.php", reply(200, "registered"));
    const QString address = QStringLiteral("http://data.example.test:8723/app/football/tavrin_apns.php?task=register");
    RecordingDelegate delegate;
    URLConnection connection(get(address), &delegate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.done(); }, waitMs));
    EXPECT_EQ(delegate.body, "registered");
    ASSERT_EQ(server->requestCount(), 1);
    const RecordedRequest request = server->requests().first();
    // Mapping changes where the request goes but not what it says: the Host header and the
    // original request keep the name the caller used.
    EXPECT_EQ(request.header("Host"), "data.example.test:8723");
    EXPECT_EQ(request.path, "/app/football/tavrin_apns.php");
    EXPECT_EQ(request.query, "task=register");
    EXPECT_EQ(connection.originalRequest().address(), address);
}

TEST(URLConnectionHostMap, UnmappedPortIsNotReached)
{
    ServerFixture server(QStringLiteral("data.example.test:8723"));
    RecordingDelegate delegate;
    // Same host, other port: not in the map, so it is looked up for real and fails.
    URLConnection connection(get(QStringLiteral("http://data.example.test:8724/x")), &delegate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.done(); }, waitMs));
    // Any error will do, because the exact code depends on how the name lookup fails on the
    // machine.
    EXPECT_NE(delegate.error, 0);
    EXPECT_EQ(server->requestCount(), 0);
}

TEST(URLConnectionHostMap, AListInTheEnvironmentsFormMapsItsHostsAndSkipsBadEntries)
{
    // The server itself is reached only through the entries under test.
    ServerFixture server(QStringLiteral("fixture.example.test:1"));
    server->setReply("/x", reply(200, "mapped"));
    const QString port = QString::number(server->port());
    // Seven entries, of which the first two are good. The others lack a target port, give port 0,
    // exceed 65535, have no host name, or carry a path. arg() fills in every %1 with the server's
    // real port.
    const QString list = QStringLiteral("data.example.test:9001=%1, push.example.test=%1,"
                                        "bad.example.test:9002, nothing.example.test:9003=0,"
                                        "high.example.test:9004=70000, :9005=%1, path.example.test:9006/x=%1").arg(port);
    EXPECT_EQ(kit::HostMap::addEntries(list), 2);
    // The second address names no port, matching the entry that was written without one.
    for (const char *address : { "http://data.example.test:9001/x", "http://push.example.test/x" }) {
        SCOPED_TRACE(address);
        RecordingDelegate delegate;
        URLConnection connection(get(QString::fromLatin1(address)), &delegate);
        ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.done(); }, waitMs));
        EXPECT_EQ(delegate.body, "mapped");
    }
    EXPECT_EQ(server->requestCount(), 2);
    for (const char *skipped : { "bad.example.test:9002", "nothing.example.test:9003", "high.example.test:9004" })
        EXPECT_FALSE(kit::HostMap::lookup(QUrl(QStringLiteral("http://") + QString::fromLatin1(skipped) + QStringLiteral("/x")))) << skipped;
    // The map is shared by the whole process, so entries added by hand have to be taken out again
    // or later tests would see them.
    kit::HostMap::remove(QStringLiteral("data.example.test:9001"));
    kit::HostMap::remove(QStringLiteral("push.example.test"));
}

// One row for the blocking call. As with the delegate, a 404 counts as a response: its body is
// returned and the error stays 0.
struct SyncCase {
    const char *name;
    ScriptedReply reply;
    int status;
    QByteArray body;
    int error;
};

void PrintTo(const SyncCase &c, std::ostream *out) { *out << c.name; }

class URLConnectionSynchronousTest : public ::testing::TestWithParam<SyncCase> {
protected:
    ServerFixture server;
};

TEST_P(URLConnectionSynchronousTest, WorkerThreadGetsTheWholeBody)
{
    const SyncCase &c = GetParam();
    server->setReply("/app/football/tavrin_apns.php", c.reply);
    // No method is set, which makes this request a check of the GET default at the end of the
    // test.
    const URLRequest request(server.url(QStringLiteral("/app/football/tavrin_apns.php?task=register")));
    QByteArray body;
    int status = 0;
    int error = 0;
    // The call blocks its thread until the exchange is over, so it runs on a worker while this
    // thread goes on processing events. The captured locals are read only after the thread has
    // finished.
    QThread *worker = QThread::create([&] { body = URLConnection::sendSynchronousRequest(request, &status, &error); });
    // Set up before start(), otherwise a fast worker could finish before anyone was listening.
    QSignalSpy finished(worker, &QThread::finished);
    worker->start();
    ASSERT_TRUE(finished.wait(waitMs));
    delete worker;
    EXPECT_EQ(body, c.body);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(error, c.error);
    // value(0) gives a default-constructed entry if no request was recorded, so the comparison
    // fails cleanly instead of indexing an empty list.
    EXPECT_EQ(server->requests().value(0).method, "GET");
}

INSTANTIATE_TEST_SUITE_P(URLConnection, URLConnectionSynchronousTest,
    ::testing::Values(SyncCase { "Ok", reply(200, "Return"), 200, "Return", 0 },
        SyncCase { "NotFound", reply(404, "nope"), 404, "nope", 0 },
        SyncCase { "Gzip", reply(200, sampleText, ScriptedReply::Encoding::Gzip), 200, sampleText, 0 },
        SyncCase { "Dropped", ScriptedReply::dropped(ScriptedReply::Drop::BeforeReply), 0, {}, kit::URLErrorNetworkConnectionLost }),
    [](const auto &info) { return std::string(info.param.name); });
