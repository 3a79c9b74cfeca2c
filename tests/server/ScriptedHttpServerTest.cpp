/*
 * Drives the scripted HTTP server over loopback sockets with requests written out byte by byte,
 * and checks the raw replies as well as what the server recorded. The usual path is to script a
 * reply for a path, send the request through RawClient, read until the server closes, then look at
 * the record. Many requests carry Connection: close for that reason, as the read would otherwise
 * sit out its time-out. Two parameterised suites send bodies around the size limit and malformed
 * heads, each followed by a plain request on a new connection. The remaining tests set time,
 * connection and record limits on servers of their own.
 */
#include "http/HttpCompression.h"
#include "http/ScriptedHttpServer.h"
#include "support/QtPrinters.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

// Talks raw HTTP to the server, so the bytes on the wire are the test's own.
class RawClient {
public:
    // Only starts connecting; send() is where the connection is waited for.
    explicit RawClient(quint16 port) { m_socket.connectToHost(QStringLiteral("127.0.0.1"), port); }

    // False if the connection is not up, or nothing could be written, within 2 s each. True means
    // that some bytes went out, not all: the rest of a large request leaves while
    // readUntilClosed() waits on the socket.
    bool send(const QByteArray &bytes)
    {
        if (!m_socket.waitForConnected(2000))
            return false;
        m_socket.write(bytes);
        return m_socket.waitForBytesWritten(2000);
    }
    // Everything until the server closes the connection.
    QByteArray readUntilClosed()
    {
        QByteArray all;
        // The 3 s apply to each wait, not to the whole read. A server that keeps the connection
        // open and stays silent therefore makes this return late with what has come so far, rather
        // than hang.
        while (m_socket.state() == QAbstractSocket::ConnectedState && m_socket.waitForReadyRead(3000))
            all += m_socket.readAll();
        // Picks up bytes that came together with the close, when the state had already changed and
        // the loop ended before reading them.
        return all + m_socket.readAll();
    }

private:
    QTcpSocket m_socket;
};

// Unpacks a whole body in one call. windowBits selects the wrapper zlib expects: 15 + 16 for gzip,
// 15 for the zlib format, -15 for bare deflate data. The output has room for 4096 bytes, so the
// expected text must not be longer.
QByteArray inflate(const QByteArray &data, int windowBits)
{
    z_stream stream {};
    inflateInit2(&stream, windowBits);
    QByteArray out(4096, Qt::Uninitialized);
    // next_in is a non-const pointer unless zlib is built with ZLIB_CONST, hence the cast; zlib
    // only reads the input.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    // Not a recursion: the z_stream pointer brings in zlib's global inflate, and it is the
    // overload that fits. Z_FINISH asks for all the output at once.
    inflate(&stream, Z_FINISH);
    // The buffer started uninitialised, so it is cut to the bytes actually produced.
    out.resize(qsizetype(stream.total_out));
    inflateEnd(&stream);
    return out;
}

// Gives each test a started server with nothing scripted yet. A failed start is fatal in SetUp, so
// gtest then skips the test body.
class ScriptedHttpServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }
    ScriptedHttpServer server;
};

} // namespace

// Compares two views of one request: the parts kept as sent (path, query, header order, body) and
// the decoded ones (form and queryItems()).
TEST_F(ScriptedHttpServerTest, RecordsRequestAsSentWithHeadersInOrderAndDecodedForm)
{
    RawClient client(server.port());
    // Covers the decoding rules in one go: %26, %3D, %2B and %25 become &, =, + and %, and a bare
    // + becomes a blank, so name reads "a&b=c+d %". The leading & must not yield an empty field,
    // and the eight escaped bytes of city are four UTF-8 letters.
    const QByteArray body = "&task=getTeam&name=a%26b%3Dc%2Bd+%25&city=%D0%9A%D0%B8%D0%B5%D0%B2";
    ASSERT_TRUE(client.send("POST /app/x.php/?lang=ru&q=a+b HTTP/1.1\r\nZeta: 1\r\nHost: example.org\r\nAlpha: two words\r\n"
                            "Content-Type: application/x-www-form-urlencoded; charset=UTF-8\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body));
    client.readUntilClosed();

    const auto request = server.waitForRequest(1);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->path, "/app/x.php/");
    // The query stays encoded, with its +; queryItems() below gives "a b" for the same text.
    EXPECT_EQ(request->query, "lang=ru&q=a+b");
    // Zeta comes before Alpha in the request, so a record that sorted its headers would fail here.
    EXPECT_EQ(request->headerNames(), (QList<QByteArray> { "Zeta", "Host", "Alpha", "Content-Type", "Content-Length", "Connection" }));
    // Sent as Alpha and asked for as alpha: the lookup ignores case.
    EXPECT_EQ(request->header("alpha"), "two words");
    EXPECT_EQ(request->body, body);
    EXPECT_EQ(request->form, (HttpFormFields { { "task", "getTeam" }, { "name", "a&b=c+d %" }, { "city", QStringLiteral("Киев") } }));
    EXPECT_EQ(request->queryItems(), (HttpFormFields { { "lang", "ru" }, { "q", "a b" } }));
}

// The request line carries a whole URL, the form clients use towards a proxy. The script for /p
// must still be found, while target keeps the URL as it was sent.
TEST_F(ScriptedHttpServerTest, AnswersAbsoluteFormTargetsByTheirPath)
{
    server.setReply("/p", ScriptedReply::withBody(200, "proxied"));
    RawClient client(server.port());
    ASSERT_TRUE(client.send("GET http://example.org:8723/p?x=1 HTTP/1.1\r\nHost: example.org:8723\r\nConnection: close\r\n\r\n"));
    const QByteArray reply = client.readUntilClosed();
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 200 OK\r\n")) << reply.constData();
    EXPECT_TRUE(reply.endsWith("\r\n\r\nproxied"));
    EXPECT_EQ(server.requests().value(0).target, "http://example.org:8723/p?x=1");
    EXPECT_EQ(server.requests().value(0).query, "x=1");
}

// GET /a finds only the script for any method and gets 200, POST /a prefers the one for its own
// method and gets 201, and /b has no script and goes to the fallback.
TEST_F(ScriptedHttpServerTest, ChoosesScriptByMethodThenPathThenFallsBack)
{
    server.setReply("/a", ScriptedReply::withBody(200, "any"));
    server.setReply("POST", "/a", ScriptedReply::withBody(201, "post"));
    // The handler receives the recorded request, so it can build its reply from it; here the path
    // comes back in the body.
    server.setFallbackHandler([](const RecordedRequest &request) { return ScriptedReply::withBody(500, "fallback " + request.path); });
    struct Case { QByteArray request; QByteArray statusLine; QByteArray body; };
    const Case cases[] = {
        { "GET /a HTTP/1.1\r\nConnection: close\r\n\r\n", "HTTP/1.1 200 OK", "any" },
        { "POST /a HTTP/1.1\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 201 Created", "post" },
        { "GET /b HTTP/1.1\r\nConnection: close\r\n\r\n", "HTTP/1.1 500 Internal Server Error", "fallback /b" },
    };
    for (const Case &c : cases) {
        // A new connection for each case, since each request asks for its connection to be closed.
        RawClient client(server.port());
        ASSERT_TRUE(client.send(c.request));
        const QByteArray reply = client.readUntilClosed();
        EXPECT_TRUE(reply.startsWith(QByteArray(c.statusLine + "\r\n"))) << reply.constData();
        EXPECT_TRUE(reply.endsWith(QByteArray("\r\n\r\n" + c.body))) << reply.constData();
    }
}

// Sets neither script nor fallback, so this is the server's own answer.
TEST_F(ScriptedHttpServerTest, UnscriptedPathWithoutFallbackIs404)
{
    RawClient client(server.port());
    ASSERT_TRUE(client.send("GET /nothing HTTP/1.1\r\nConnection: close\r\n\r\n"));
    EXPECT_TRUE(client.readUntilClosed().startsWith("HTTP/1.1 404 Not Found\r\n"));
}

// In HTTP/1.1 chunked framing takes the place of Content-Length, so the reply must not carry both.
TEST_F(ScriptedHttpServerTest, SendsChunkedBodyWithoutLength)
{
    ScriptedReply reply = ScriptedReply::withBody(200, "abcdefghij", {});
    reply.transfer = ScriptedReply::Transfer::Chunked;
    // Ten bytes in chunks of 4 go out as 4, 4 and 2, followed by the zero chunk that ends the
    // body, as the last check spells out.
    reply.chunkSize = 4;
    server.setReply("/c", reply);
    RawClient client(server.port());
    ASSERT_TRUE(client.send("GET /c HTTP/1.1\r\nConnection: close\r\n\r\n"));
    const QByteArray raw = client.readUntilClosed();
    EXPECT_FALSE(raw.contains("Content-Length"));
    EXPECT_TRUE(raw.contains("Transfer-Encoding: chunked\r\n"));
    EXPECT_TRUE(raw.endsWith("\r\n\r\n4\r\nabcd\r\n4\r\nefgh\r\n2\r\nij\r\n0\r\n\r\n")) << raw.constData();
}

TEST_F(ScriptedHttpServerTest, CompressesBodyInEachFormat)
{
    // Deflate and RawDeflate send the same header, so only the bytes tell them apart: windowBits
    // 15 expects the zlib wrapper, -15 expects none.
    struct Case { ScriptedReply::Encoding encoding; QByteArray header; int windowBits; };
    const Case cases[] = {
        { ScriptedReply::Encoding::Gzip, "Content-Encoding: gzip\r\n", 15 + 16 },
        { ScriptedReply::Encoding::Deflate, "Content-Encoding: deflate\r\n", 15 },
        { ScriptedReply::Encoding::RawDeflate, "Content-Encoding: deflate\r\n", -15 },
    };
    // Twenty repeats make 540 bytes that pack well, which the size comparison below depends on,
    // and fit the 4096 bytes of inflate().
    const QByteArray body = QStringLiteral("Привет, packed world ").toUtf8().repeated(20);
    for (const Case &c : cases) {
        ScriptedReply reply = ScriptedReply::withBody(200, body);
        reply.encoding = c.encoding;
        server.setReply("/z", reply);
        RawClient client(server.port());
        ASSERT_TRUE(client.send("GET /z HTTP/1.1\r\nConnection: close\r\n\r\n"));
        const QByteArray raw = client.readUntilClosed();
        // Skips the four bytes of the blank line that ends the head, leaving the body as it
        // travelled.
        const QByteArray wireBody = raw.mid(raw.indexOf("\r\n\r\n") + 4);
        EXPECT_TRUE(raw.contains(c.header));
        // The length has to count the compressed bytes, not those of the scripted text.
        EXPECT_TRUE(raw.contains(QByteArray("Content-Length: " + QByteArray::number(wireBody.size()) + "\r\n")));
        EXPECT_LT(wireBody.size(), body.size());
        EXPECT_EQ(inflate(wireBody, c.windowBits), body);
    }
}

// Neither request asks for a close; it is the server that ends both connections, which is what
// lets the reads return early.
TEST_F(ScriptedHttpServerTest, DropsConnectionBeforeReplyOrMidBody)
{
    server.setReply("/before", ScriptedReply::dropped(ScriptedReply::Drop::BeforeReply));
    server.setReply("/mid", ScriptedReply::dropped(ScriptedReply::Drop::MidBody, QByteArray(100, 'b')));
    RawClient before(server.port());
    ASSERT_TRUE(before.send("GET /before HTTP/1.1\r\n\r\n"));
    // Not even a status line may arrive.
    EXPECT_EQ(before.readUntilClosed(), QByteArray());

    RawClient mid(server.port());
    ASSERT_TRUE(mid.send("GET /mid HTTP/1.1\r\n\r\n"));
    const QByteArray raw = mid.readUntilClosed();
    EXPECT_TRUE(raw.contains("Content-Length: 100\r\n"));
    // The head promises all 100 bytes, but at most 50 may follow it. The 4 is the blank line
    // between head and body.
    EXPECT_LE(raw.size() - raw.indexOf("\r\n\r\n") - 4, 50);
}

// Both requests go out in one write, so the second may already be waiting while the first is
// answered. Only the second asks for a close; HTTP/1.1 keeps the connection open after the first
// by default.
TEST_F(ScriptedHttpServerTest, ServesSeveralRequestsOnOneKeptAliveConnection)
{
    server.setReply("/k", ScriptedReply::withBody(200, "k"));
    RawClient client(server.port());
    ASSERT_TRUE(client.send("GET /k?1 HTTP/1.1\r\n\r\nGET /k?2 HTTP/1.1\r\nConnection: close\r\n\r\n"));
    EXPECT_EQ(client.readUntilClosed().count("HTTP/1.1 200 OK"), 2);
    // Asserted first because at(1) below needs a second entry.
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.requests().at(1).query, "2");
}

// The reply is due after 60 s, so a stop() that waited for it would go far past the 2 s allowed.
TEST_F(ScriptedHttpServerTest, StopEndsADelayedReplyAtOnce)
{
    ScriptedReply slow = ScriptedReply::withBody(200, "late");
    slow.delayMs = 60000;
    server.setReply("/slow", slow);
    RawClient client(server.port());
    ASSERT_TRUE(client.send("GET /slow HTTP/1.1\r\n\r\n"));
    // Makes sure the request has arrived before stop() is called; otherwise the test might stop a
    // server that has nothing pending.
    ASSERT_TRUE(server.waitForRequest(1));
    QElapsedTimer clock;
    clock.start();
    server.stop();
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(server.isRunning());
}

TEST_F(ScriptedHttpServerTest, WaitForRequestTimesOutWhenNoneArrives)
{
    EXPECT_FALSE(server.waitForRequest(1, 50));
}

namespace {

// A body is refused on its announcement once it would pass the limit, so the
// server never holds more than the limit of it; a length it cannot trust is
// refused as well. Either way the connection closes and the next one is served.
struct BodyLimitCase {
    const char *name;
    qsizetype limit; // 0 leaves the default
    QByteArray request;
    QByteArray statusLine;
    qsizetype recordedBodySize; // -1 when the request must not reach the handler
};

// Each header in headers must bring its own line end, because the "\r\n" added after them is the
// blank line that closes the head.
QByteArray post(const QByteArray &headers, const QByteArray &body = {})
{
    return "POST /up HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

// Chunk sizes are written in hexadecimal, as the format demands: 600 becomes "258". The zero chunk
// at the end completes the body.
QByteArray chunked(const QList<qsizetype> &sizes)
{
    QByteArray body;
    for (const qsizetype size : sizes)
        body += QByteArray::number(size, 16) + "\r\n" + QByteArray(size, 'c') + "\r\n";
    return post("Transfer-Encoding: chunked\r\n", body + "0\r\n\r\n");
}

// The announced and the sent size are separate, so a case can promise a terabyte and send nothing.
QByteArray withLength(qsizetype announced, qsizetype sent)
{
    return post("Content-Length: " + QByteArray::number(announced) + "\r\n", QByteArray(sent, 'b'));
}

// Also used by the test to recognise the refusals whose header and text it checks further.
const QByteArray tooLarge = "HTTP/1.1 413 Content Too Large\r\n";

// Scripts /up for the case under test and /ok for the request that follows it.
class ScriptedHttpServerBodyLimitTest : public ::testing::TestWithParam<BodyLimitCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        server.setReply("/up", ScriptedReply::withBody(200, "taken"));
        server.setReply("/ok", ScriptedReply::withBody(200, "still here"));
    }
    ScriptedHttpServer server;
};

} // namespace

// Sends one case, checks the answer and the record, then asks for /ok on a second connection to
// show that the refusal did not harm the server.
TEST_P(ScriptedHttpServerBodyLimitTest, AnswersWithoutReadingPastTheLimitAndGoesOnServing)
{
    const BodyLimitCase &c = GetParam();
    if (c.limit > 0)
        server.setMaxBodySize(c.limit);
    RawClient client(server.port());
    ASSERT_TRUE(client.send(c.request));
    // Without the limit the server would still be waiting for the body here.
    const QByteArray reply = client.readUntilClosed();
    EXPECT_TRUE(reply.startsWith(c.statusLine)) << reply.left(200).constData();
    if (c.statusLine == tooLarge) {
        EXPECT_TRUE(reply.contains("\r\nConnection: close\r\n"));
        // Reads the limit back from the server, so the check also holds for the case that keeps
        // the default. With 1024 the body ends in "larger than 1024 bytes".
        EXPECT_TRUE(reply.endsWith(QByteArray("\r\n\r\nthe body is larger than " + QByteArray::number(server.maxBodySize()) + " bytes\n"))) << reply.constData();
    }
    // A refused request must leave no trace in the record. An accepted one is recorded with its
    // decoded size: two chunks of 512 count 1024, without their size lines.
    if (c.recordedBodySize < 0) {
        EXPECT_EQ(server.requestCount(), 0);
    } else {
        ASSERT_EQ(server.requestCount(), 1);
        EXPECT_EQ(server.requests().at(0).body.size(), c.recordedBodySize);
    }

    RawClient next(server.port());
    ASSERT_TRUE(next.send("GET /ok HTTP/1.1\r\nConnection: close\r\n\r\n"));
    EXPECT_TRUE(next.readUntilClosed().endsWith("\r\n\r\nstill here"));
}

// Cases sit on both sides of the limit: 1024 is taken and 1025 refused, whether sent with a length
// or in chunks. 600 + 600 passes it only with the second chunk, so sizes must be summed. "12abc"
// must not be read as 12, although the body has just that many bytes.
INSTANTIATE_TEST_SUITE_P(Bodies, ScriptedHttpServerBodyLimitTest,
    ::testing::Values(
        BodyLimitCase { "HugeAnnouncedLength", 1024, withLength(qsizetype(1) << 40, 0), tooLarge, -1 },
        BodyLimitCase { "OneByteOverTheLimit", 1024, withLength(1025, 1025), tooLarge, -1 },
        BodyLimitCase { "StillStreamingWhenRefused", 1024, withLength(4 << 20, 4 << 20), tooLarge, -1 },
        BodyLimitCase { "OverTheDefaultMebibyte", 0, withLength((1 << 20) + 1, 0), tooLarge, -1 },
        BodyLimitCase { "ChunksAddingUpPastTheLimit", 1024, chunked({ 600, 600 }), tooLarge, -1 },
        BodyLimitCase { "HugeChunkSize", 1024, post("Transfer-Encoding: chunked\r\n", "ffffffffffff\r\n" + QByteArray(1100, 'c')), tooLarge, -1 },
        BodyLimitCase { "LengthAtTheLimit", 1024, withLength(1024, 1024), "HTTP/1.1 200 OK\r\n", 1024 },
        BodyLimitCase { "ChunksAtTheLimit", 1024, chunked({ 512, 512 }), "HTTP/1.1 200 OK\r\n", 1024 },
        BodyLimitCase { "LengthNotANumber", 0, post("Content-Length: 12abc\r\n", "twelve bytes"), "HTTP/1.1 400 Bad Request\r\n", -1 },
        BodyLimitCase { "NegativeLength", 0, post("Content-Length: -5\r\n", "bytes"), "HTTP/1.1 400 Bad Request\r\n", -1 }),
    [](const ::testing::TestParamInfo<BodyLimitCase> &info) { return std::string(info.param.name); });

namespace {

// Heads the server must answer with a status rather than drop or wait on;
// none of them reaches the handler, and the server goes on serving.
struct BadHeadCase {
    const char *name;
    // Written out in full rather than through post(), because the head itself is what is
    // malformed.
    QByteArray request;
    QByteArray statusLine;
};

// Scripts only /ok. All the cases but OversizedTarget ask for that path, so a head accepted by
// mistake would show up as a 200.
class ScriptedHttpServerBadHeadTest : public ::testing::TestWithParam<BadHeadCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        server.setReply("/ok", ScriptedReply::withBody(200, "still here"));
    }
    ScriptedHttpServer server;
};

} // namespace

TEST_P(ScriptedHttpServerBadHeadTest, IsRefusedWithAStatusAndTheServerGoesOn)
{
    const BadHeadCase &c = GetParam();
    RawClient client(server.port());
    ASSERT_TRUE(client.send(c.request));
    // None of these requests asks for a close, so a prompt end of this read depends on the server
    // closing after its refusal.
    const QByteArray reply = client.readUntilClosed();
    EXPECT_TRUE(reply.startsWith(c.statusLine)) << reply.left(200).constData();
    EXPECT_EQ(server.requestCount(), 0);

    RawClient next(server.port());
    ASSERT_TRUE(next.send("GET /ok HTTP/1.1\r\nConnection: close\r\n\r\n"));
    EXPECT_TRUE(next.readUntilClosed().endsWith("\r\n\r\nstill here"));
}

// The same 100 KiB of filler gives 431 in a header and 414 in the target. HTTP/7.0 is well formed
// but unsupported, hence 505 and not 400. Two different lengths, or a length beside chunks, leave
// the end of the body ambiguous, so they are refused rather than resolved.
INSTANTIATE_TEST_SUITE_P(Heads, ScriptedHttpServerBadHeadTest,
    ::testing::Values(
        BadHeadCase { "OversizedHeader", "GET /ok HTTP/1.1\r\nX-Big: " + QByteArray(100 * 1024, 'y') + "\r\n\r\n",
            "HTTP/1.1 431 Request Header Fields Too Large\r\n" },
        BadHeadCase { "OversizedTarget", "GET /" + QByteArray(100 * 1024, 'y') + " HTTP/1.1\r\n\r\n", "HTTP/1.1 414 URI Too Long\r\n" },
        BadHeadCase { "HeaderWithoutColon", "GET /ok HTTP/1.1\r\nNo colon here\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n" },
        BadHeadCase { "LineEndInsideAHeaderValue", "GET /ok HTTP/1.1\r\nX-Forged: a\rb\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n" },
        BadHeadCase { "ControlCharacterInTheMethod", "G\x01T /ok HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n" },
        BadHeadCase { "BlankInTheTarget", "GET /ok now HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n" },
        BadHeadCase { "NoVersion", "GET /ok\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n" },
        BadHeadCase { "UnknownVersion", "GET /ok HTTP/7.0\r\n\r\n", "HTTP/1.1 505 HTTP Version Not Supported\r\n" },
        BadHeadCase { "TwoDifferentLengths", "POST /ok HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 5\r\n\r\nabcde",
            "HTTP/1.1 400 Bad Request\r\n" },
        BadHeadCase { "LengthBesideChunks", "POST /ok HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
            "HTTP/1.1 400 Bad Request\r\n" }),
    [](const ::testing::TestParamInfo<BadHeadCase> &info) { return std::string(info.param.name); });

// Lines of the request end in a bare line feed, yet the head must be split the same way, with the
// body starting after the empty line. The reply still uses full line ends.
TEST_F(ScriptedHttpServerTest, AnswersRequestsWithBareLineFeeds)
{
    server.setReply("/lf", ScriptedReply::withBody(200, "lf"));
    RawClient client(server.port());
    ASSERT_TRUE(client.send("POST /lf HTTP/1.1\nHost: x\nContent-Length: 2\nConnection: close\n\nhi"));
    EXPECT_TRUE(client.readUntilClosed().endsWith("\r\n\r\nlf"));
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests().at(0).headerNames(), (QList<QByteArray> { "Host", "Content-Length", "Connection" }));
    EXPECT_EQ(server.requests().at(0).body, "hi");
}

// The same content twice is one length, not a conflict.
TEST_F(ScriptedHttpServerTest, TakesARepeatedEqualLength)
{
    server.setReply("/same", ScriptedReply::withBody(200, "same"));
    RawClient client(server.port());
    // The counterpart of TwoDifferentLengths: 2 and 2 agree, so the two body bytes are read as
    // usual.
    ASSERT_TRUE(client.send("POST /same HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 2\r\nConnection: close\r\n\r\nhi"));
    EXPECT_TRUE(client.readUntilClosed().endsWith("\r\n\r\nsame"));
    EXPECT_EQ(server.requests().value(0).body, "hi");
}

// A client that sends its head a byte at a time is cut at the read
// time-out, though every byte comes well within it.
TEST(ScriptedHttpServerLimits, SlowHeadIsCutAtTheReadTimeout)
{
    ScriptedHttpServer server;
    // Limits the head as a whole. Bytes come 20 ms apart, so a time-out that restarted with each
    // byte would never strike.
    server.setReadTimeoutMs(400);
    ASSERT_TRUE(server.start());
    // A plain socket instead of RawClient, since the bytes have to go out one by one from a timer.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(socket.waitForConnected(2000));
    // 252 bytes at 20 ms each would take about 5 s, far beyond the 400 ms allowed.
    const QByteArray head = "GET /slow HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + QByteArray(200, 'p') + "\r\n\r\n";
    qsizetype sent = 0;
    QTimer drip;
    QObject::connect(&drip, &QTimer::timeout, &socket, [&] {
        if (sent < head.size())
            socket.write(head.mid(sent++, 1));
    });
    drip.start(20);
    QElapsedTimer clock;
    clock.start();
    // Runs the event loop while waiting; without it neither the timer nor the socket would make
    // progress.
    EXPECT_TRUE(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 5000));
    // Below 400 because the clock starts only after the connection is up, when the server may
    // already be counting.
    EXPECT_GE(clock.elapsed(), 300);
    // Shows that the cut came in the middle of the head, and the next line that no reply was sent.
    EXPECT_LT(sent, head.size());
    EXPECT_EQ(socket.readAll(), QByteArray());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST(ScriptedHttpServerLimits, ConnectionsPastTheCapAreAnswered503)
{
    ScriptedHttpServer server;
    server.setMaxConnections(2);
    ASSERT_TRUE(server.start());
    ScriptedReply held = ScriptedReply::withBody(200, "held");
    // Keeps both connections busy for the whole test, so the cap of 2 stays reached.
    held.delayMs = 60000;
    server.setReply("/held", held);
    server.setReply("/now", ScriptedReply::withBody(200, "now"));
    RawClient first(server.port());
    RawClient second(server.port());
    ASSERT_TRUE(first.send("GET /held HTTP/1.1\r\n\r\n"));
    ASSERT_TRUE(second.send("GET /held HTTP/1.1\r\n\r\n"));
    // Without this wait the third client could connect before the first two requests have been
    // taken in.
    ASSERT_TRUE(server.waitForRequest(2));

    RawClient third(server.port());
    // /now has a script without delay, so a 503 can only come from the cap. The count below stays
    // at 2, as the refused request is not recorded.
    ASSERT_TRUE(third.send("GET /now HTTP/1.1\r\n\r\n"));
    const QByteArray refused = third.readUntilClosed();
    EXPECT_TRUE(refused.startsWith("HTTP/1.1 503 Service Unavailable\r\n")) << refused.constData();
    EXPECT_TRUE(refused.contains("\r\nConnection: close\r\n"));
    EXPECT_EQ(server.requestCount(), 2);
}

// Delayed replies wait without holding a server thread, so many of them
// take about one delay, not one per thread's turn.
TEST(ScriptedHttpServerLimits, DelayedRepliesRunSideBySide)
{
    ScriptedHttpServer server;
    ASSERT_TRUE(server.start());
    ScriptedReply slow = ScriptedReply::withBody(200, "late");
    slow.delayMs = 400;
    server.setReply("/slow", slow);
    QElapsedTimer clock;
    clock.start();
    // Held by pointer because a RawClient contains a QTcpSocket, which can be neither copied nor
    // moved when the vector grows.
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 16; ++i) {
        clients.push_back(std::make_unique<RawClient>(server.port()));
        ASSERT_TRUE(clients.back()->send("GET /slow HTTP/1.1\r\nConnection: close\r\n\r\n"));
    }
    // Reading starts once all 16 requests are sent. The delays run at the same time, so reading
    // one after the other adds little to the total.
    for (const auto &client : clients)
        EXPECT_TRUE(client->readUntilClosed().endsWith("\r\n\r\nlate"));
    EXPECT_GE(clock.elapsed(), 400);
    // Four threads taking the delays in turn would need 1600 ms.
    EXPECT_LT(clock.elapsed(), 1400);
}

// Each reply on a kept-alive connection goes out at once: no wait for the
// peer's delayed acknowledgement (about 40 ms a request) between its head
// and its body.
TEST(ScriptedHttpServerLimits, KeptAliveRepliesDoNotStall)
{
    ScriptedHttpServer server;
    ASSERT_TRUE(server.start());
    server.setReply("/k", ScriptedReply::withBody(200, QByteArray(2000, 'k')));
    // A plain socket, because readUntilClosed() would wait for a close that does not come between
    // rounds.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(socket.waitForConnected(2000));
    constexpr int rounds = 20;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < rounds; ++i) {
        socket.write("GET /k HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray reply;
        // The reply is complete once it ends in the 2000 bytes of the body; it may arrive in
        // several pieces.
        while (!reply.endsWith(QByteArray(2000, 'k')) && socket.waitForReadyRead(2000))
            reply += socket.readAll();
        ASSERT_TRUE(reply.startsWith("HTTP/1.1 200 OK\r\n")) << i;
    }
    // Allows 400 ms for the 20 rounds, half of the 800 ms that a stall of 40 ms in each would
    // cost.
    EXPECT_LT(clock.elapsed(), rounds * 40 / 2);
    EXPECT_EQ(server.requestCount(), rounds);
}

// The request count and the kept records are separate: the count goes on rising after old records
// have been dropped.
TEST(ScriptedHttpServerLimits, RecordKeepsOnlyTheNewestRequestsOrNone)
{
    ScriptedHttpServer server;
    ASSERT_TRUE(server.start());
    server.setReply("/r", ScriptedReply::withBody(200, "r"));
    server.setMaxRecordedRequests(3);
    // Returns only after the server has closed, so the requests are recorded in the order of their
    // numbers.
    const auto ask = [&](int i) {
        RawClient client(server.port());
        EXPECT_TRUE(client.send("GET /r?" + QByteArray::number(i) + " HTTP/1.1\r\nConnection: close\r\n\r\n"));
        client.readUntilClosed();
    };
    for (int i = 1; i <= 5; ++i)
        ask(i);
    EXPECT_EQ(server.requestCount(), 5);
    ASSERT_EQ(server.requests().size(), 3);
    // Of requests 1 to 5 only 3, 4 and 5 are left, oldest first.
    EXPECT_EQ(server.requests().first().query, "3");
    // Requests are numbered by arrival, not by their place in the record, so 5 is the newest
    // although only three are kept.
    EXPECT_EQ(server.waitForRequest(5)->query, "5");
    // Request 1 did arrive but is no longer kept, so the wait runs out.
    EXPECT_FALSE(server.waitForRequest(1, 10));

    // Sets the count back to 0 as well. With recording off, request 6 is neither counted nor kept.
    server.clearRequests();
    server.setRecording(false);
    ask(6);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(server.requests().isEmpty());
}
