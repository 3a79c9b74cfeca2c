// The server over HTTP: task faults, bad input, the media it serves and the
// push registration.
#include "HttpTestClient.h"
#include "KaldoServer.h"
#include "SampleSeason.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>

#include <memory>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Unpacks a whole gzip body in one call. The output buffer holds 1 MiB; a larger result, a cut
// body or data that is not gzip gives an empty array, and the JSON checks of the caller then fail.
QByteArray gunzip(const QByteArray &data)
{
    // The zeroed struct makes zlib use its own allocator and start with no input.
    z_stream stream {};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // format.
    inflateInit2(&stream, 16 + MAX_WBITS);
    QByteArray out(1 << 20, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    out.resize(result == Z_STREAM_END ? qsizetype(stream.total_out) : 0);
    inflateEnd(&stream);
    return out;
}

// Each test starts its own server, so faults, accounts and recorded requests do not carry over.
// The client blocks the test's thread without running an event loop, so the server has to answer
// from another thread.
class KaldoServerTest : public ::testing::Test
{
protected:
    void SetUp() override { server = SampleSeason::startServer(); }

    HttpTestReply post(const QByteArray &task) { return HttpTestClient::post(server->port(), SampleSeason::body(task)); }
    HttpTestReply get(const QByteArray &target) { return HttpTestClient::send(server->port(), "GET", target); }
    // The server still answers a plain task after whatever the test did.
    void expectStillServing()
    {
        const HttpTestReply reply = post("&task=getCountry");
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(SampleSeason::json(reply.body).value(QStringLiteral("query")).toInt(), 1);
    }

    std::unique_ptr<KaldoServer> server;
};

TEST_F(KaldoServerTest, StatusAndBodyFaultsReplaceOnlyTheirTask)
{
    TaskFault fault;
    fault.status = 500;
    fault.body = QByteArrayLiteral("[1,2]");
    server->setTaskFault(QStringLiteral("getTeam"), fault);

    const HttpTestReply faulted = post("&task=getTeam&rank=1");
    EXPECT_EQ(faulted.status, 500);
    EXPECT_EQ(faulted.body, "[1,2]");
    expectStillServing();

    // Clearing brings the real reply back; until then the fault answers each getTeam, as it has no
    // count.
    server->clearTaskFault(QStringLiteral("getTeam"));
    EXPECT_EQ(post("&task=getTeam&rank=1").status, 200);
}

TEST_F(KaldoServerTest, BodyFaultKeepsTaskFromRunning)
{
    TaskFault fault;
    // An empty array still counts as a body to send: the client gets status 200 with length 0, not
    // the task's own reply.
    fault.body = QByteArray();
    server->setTaskFault(QStringLiteral("updateUser"), fault);
    const HttpTestReply reply = post("&task=updateUser&field=town&value=Reedbank");
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.body.isEmpty());
    EXPECT_EQ(reply.header("Content-Length"), "0");
    // Read from the account store directly. The old town shows that a body fault answers in place
    // of the task, so the update was not carried out.
    EXPECT_EQ(server->accounts().fields(QLatin1String(SampleSeason::udid)).value(QStringLiteral("town")).toString(), QStringLiteral("Arnsholm"));
}

TEST_F(KaldoServerTest, GzipFaultCompressesTheRealReply)
{
    TaskFault fault;
    // Only the encoding is set, so the task runs as usual and its own reply is compressed. The
    // test client leaves the body packed, hence gunzip().
    fault.encoding = ScriptedReply::Encoding::Gzip;
    server->setTaskFault(QStringLiteral("getLang"), fault);
    const HttpTestReply reply = post("&task=getLang");
    EXPECT_EQ(reply.header("Content-Encoding"), "gzip");
    const QJsonObject object = SampleSeason::json(gunzip(reply.body));
    EXPECT_EQ(object.value(QStringLiteral("query")).toInt(), 1);
    EXPECT_EQ(object.value(QStringLiteral("language")).toArray().size(), 4);
}

TEST_F(KaldoServerTest, ChunkedFaultSendsNoLength)
{
    TaskFault fault;
    fault.transfer = ScriptedReply::Transfer::Chunked;
    server->setTaskFault(QStringLiteral("getCountry"), fault);
    const HttpTestReply reply = post("&task=getCountry");
    EXPECT_EQ(reply.header("Transfer-Encoding"), "chunked");
    // A chunked reply must not carry a length as well. The client reports the body as complete
    // only once it has seen the closing chunk of size 0.
    EXPECT_FALSE(reply.hasHeader("Content-Length"));
    EXPECT_TRUE(reply.complete);
    EXPECT_EQ(SampleSeason::json(reply.body).value(QStringLiteral("country")).toArray().size(), 6);
}

TEST_F(KaldoServerTest, DelayFaultHoldsTheReply)
{
    TaskFault fault;
    fault.delayMs = 300;
    server->setTaskFault(QStringLiteral("getCountry"), fault);
    QElapsedTimer timer;
    // Started before the connection is made, so the measured time covers the whole delay. Only the
    // lower bound is checked, which a slow machine cannot break. The delay must stay under the
    // client's 5 seconds of silence.
    timer.start();
    const HttpTestReply reply = post("&task=getCountry");
    EXPECT_GE(timer.elapsed(), 300);
    EXPECT_EQ(reply.status, 200);
}

TEST_F(KaldoServerTest, DroppedConnectionFaults)
{
    TaskFault before;
    before.drop = ScriptedReply::Drop::BeforeReply;
    server->setTaskFault(QStringLiteral("getTeam"), before);
    // The connection closes without a status line, so the client has nothing to parse.
    EXPECT_FALSE(post("&task=getTeam").received);

    TaskFault mid;
    mid.drop = ScriptedReply::Drop::MidBody;
    // Setting a fault replaces the one the task had. This time the head arrives and the body
    // breaks off, which the client sees as a reply that is received but not complete.
    server->setTaskFault(QStringLiteral("getTeam"), mid);
    const HttpTestReply cut = post("&task=getTeam");
    EXPECT_TRUE(cut.received);
    EXPECT_FALSE(cut.complete);
    expectStillServing();
}

TEST_F(KaldoServerTest, FaultLapsesAfterItsCount)
{
    TaskFault fault;
    fault.status = 404;
    // The fault is used up by the first request; the second gets the real reply without
    // clearTaskFault().
    fault.times = 1;
    server->setTaskFault(QStringLiteral("getTeam"), fault);
    EXPECT_EQ(post("&task=getTeam").status, 404);
    EXPECT_EQ(post("&task=getTeam").status, 200);
}

// One request body and the refusal it must get. The name becomes part of the test's name, so it
// has to be unique and made of letters, digits or underscores.
struct BadInput
{
    const char *name;
    QByteArray body;
    int status;
    // Only the start of the message is compared, so its tail may name the value or the limit.
    const char *errorStart;
};

// GoogleTest finds this through the type's namespace, so it must stay beside BadInput. Without it
// a failing case would be printed as raw bytes.
void PrintTo(const BadInput &input, std::ostream *os)
{
    *os << input.name;
}

class KaldoServerBadInputTest : public KaldoServerTest, public ::testing::WithParamInterface<BadInput>
{
};

// Runs once for each BadInput listed below, with a fresh server each time, and ends by checking
// that the bad request did not stop it.
TEST_P(KaldoServerBadInputTest, RefusedClearlyAndServerGoesOn)
{
    const BadInput &input = GetParam();
    const HttpTestReply reply = HttpTestClient::post(server->port(), input.body);
    EXPECT_EQ(reply.status, input.status);
    const QJsonObject object = SampleSeason::json(reply.body);
    // Compared as a JSON value: a missing "query" is undefined and fails, while toInt() would turn
    // it into 0 and pass.
    EXPECT_EQ(object.value(QStringLiteral("query")), QJsonValue(0)) << reply.body.toStdString();
    EXPECT_TRUE(object.value(QStringLiteral("error")).toString().startsWith(QLatin1String(input.errorStart))) << reply.body.toStdString();
    expectStillServing();
}

// Bodies that are no valid form get 400. Well-formed ones with a bad value get 200 and an error
// text, as faults of the task. "1%26pid%3D109" decodes to "1&pid=109" and must stay a single club
// id rather than bring in a second field. "..%2Fetc" likewise reaches the channel lookup as one
// name. RawBinary passes its length, 9 + 1 + 4 = 14, to cover the control byte. HugeBody has over
// 102400 bytes against a limit of 65536.
INSTANTIATE_TEST_SUITE_P(
    Bodies, KaldoServerBadInputTest,
    ::testing::Values(
        BadInput{"JsonBody", "{\"task\":\"getTeam\"}", 400, "the body is not a form"},
        BadInput{"BrokenEscape", "&task=getTeam&id=%4", 400, "the body is not a form"},
        BadInput{"NotUtf8", "&task=getTeam&id=%FF%FE", 400, "the body is not a form"},
        BadInput{"RawBinary", QByteArray("&task=get\x01Team", 14), 400, "the body is not a form"},
        BadInput{"EmptyBody", "", 400, "the body is not a form"},
        BadInput{"NoTask", SampleSeason::body("&week=3"), 200, "no task"},
        BadInput{"UnknownTask", SampleSeason::body("&task=dropTables"), 200, "unknown task"},
        BadInput{"UnknownClub", SampleSeason::body("&task=getTeam&id=999"), 200, "unknown club"},
        BadInput{"ClubIdWithAmpersand", SampleSeason::body("&task=getPlayer&tid=1%26pid%3D109"), 200, "unknown club"},
        BadInput{"NonAsciiMatch", SampleSeason::body("&task=getLiveScore&fid=%E2%9A%BD"), 200, "unknown match"},
        BadInput{"WeekOutOfSeason", SampleSeason::body("&task=getFixtures&week=45"), 200, "week must be 1 to 44"},
        BadInput{"WeekNotANumber", SampleSeason::body("&task=getFixtures&week=x"), 200, "week must be 1 to 44"},
        BadInput{"UnknownPlayer", SampleSeason::body("&task=getPlayerGoals&id=1"), 200, "unknown player"},
        BadInput{"PlayerOfAnotherClub", SampleSeason::body("&task=getPlayer&pid=109&tid=2"), 200, "unknown player"},
        BadInput{"UnknownChannel", SampleSeason::body("&task=getSatellites&alias=..%2Fetc"), 200, "unknown channel"},
        BadInput{"CommentRowsNotANumber", SampleSeason::body("&task=getComment&fid=12401&tid=1&rows=all&offset="), 200, "rows must be"},
        BadInput{"HugeBody", SampleSeason::body("&task=addComment&comment=" + QByteArray(100 * 1024, 'a')), 413, "the body is larger than"}),
    [](const ::testing::TestParamInfo<BadInput> &info) { return std::string(info.param.name); });

TEST_F(KaldoServerTest, BodyOverTheProtocolLimitIsRefusedBeforeItIsSent)
{
    // Under the HTTP layer's default limit, so only the protocol's own limit
    // can refuse it; the body never comes, so a server waiting for it would
    // leave the client without a reply.
    const HttpTestReply reply = HttpTestClient::exchange(server->port(),
        QByteArray("POST ") + KaldoServer::dataPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 524288\r\n\r\n");
    EXPECT_EQ(reply.status, 413);
    // The announced body is never read, so the connection cannot be used for another request and
    // has to close.
    EXPECT_EQ(reply.header("Connection"), "close");
    EXPECT_EQ(SampleSeason::json(reply.body).value(QStringLiteral("error")).toString(), QStringLiteral("the body is larger than 65536 bytes"));
    expectStillServing();
}

TEST_F(KaldoServerTest, DataAddressTakesPostOnly)
{
    // Even a refused method is answered with the protocol's JSON, so a client can read "query"
    // from it.
    const HttpTestReply reply = get(KaldoServer::dataPath);
    EXPECT_EQ(reply.status, 405);
    EXPECT_EQ(SampleSeason::json(reply.body).value(QStringLiteral("query")), QJsonValue(0));
}

TEST_F(KaldoServerTest, PicturesComeInEveryPostfixVariant)
{
    const QByteArray base = "/media/clubs/fenmoor/image_stadium";
    // A name with @2x doubles both sides, 240 by 160 becoming 480 by 320; @1x is the same as no
    // postfix. The icons are square, 40 and 80 pixels.
    const struct { const char *suffix; int width; int height; } variants[] = {
        {".png", 240, 160}, {"@1x.png", 240, 160}, {"@2x.png", 480, 320}, {"-icon.png", 40, 40}, {"-icon@2x.png", 80, 80},
    };
    for (const auto &variant : variants) {
        const HttpTestReply reply = get(base + variant.suffix);
        ASSERT_EQ(reply.status, 200) << variant.suffix;
        EXPECT_EQ(reply.header("Content-Type"), "image/png");
        const QImage image = QImage::fromData(reply.body, "PNG");
        // Data that does not decode gives an image of size 0 by 0, so this check covers broken
        // pictures too.
        EXPECT_EQ(image.size(), QSize(variant.width, variant.height)) << variant.suffix;
    }
}

TEST_F(KaldoServerTest, EveryPictureTheSeasonNamesIsServed)
{
    const QJsonObject club = SampleSeason::json(post("&task=getTeam&id=2").body).value(QStringLiteral("team")).toArray().first().toObject();
    const QJsonObject player = SampleSeason::json(post("&task=getPlayer&tid=2").body).value(QStringLiteral("player")).toArray().first().toObject();
    // The addresses in the replies have no ending. The small photo is tried with the icon postfix,
    // and ".png" is added when each address is fetched.
    QStringList addresses = {player.value(QStringLiteral("foto")).toString() + QStringLiteral("-icon@2x"), player.value(QStringLiteral("foto_big")).toString()};
    for (auto it = club.begin(); it != club.end(); ++it) {
        if (it.key().startsWith(QLatin1String("image_")))
            addresses.append(it.value().toString());
    }
    // Two pictures of the player and 17 of the club. The fixed count keeps the loop from passing
    // just because picture fields went missing; adding or removing one means changing it here.
    ASSERT_EQ(addresses.size(), 19);
    for (const QString &address : std::as_const(addresses)) {
        // Has to stop the test, because the next line cuts off the base address by its length
        // alone and would otherwise ask for a meaningless path.
        ASSERT_TRUE(address.startsWith(server->baseUrl())) << address.toStdString();
        const HttpTestReply reply = get(address.mid(server->baseUrl().size()).toUtf8() + ".png");
        EXPECT_EQ(reply.status, 200) << address.toStdString();
        EXPECT_FALSE(QImage::fromData(reply.body, "PNG").isNull()) << address.toStdString();
    }
}

TEST_F(KaldoServerTest, UnknownMediaIs404)
{
    // The target is sent exactly as written, so the ".." parts reach the server instead of being
    // resolved by the client. The escaped slash in "..%2Fplaceholder.mp4" tries the same with a
    // single name. Each must look like any other unknown address.
    for (const QByteArray target : {"/media/players/99999/photo.png", "/media/clubs/fenmoor/../../../etc/passwd.png",
                                    "/media/video/..%2Fplaceholder.mp4", "/media/anthems/kestrelbay.wav", "/pages/none.html"})
        EXPECT_EQ(get(target).status, 404) << target.toStdString();
}

TEST_F(KaldoServerTest, VideosWithAndWithoutLength)
{
    const HttpTestReply goal = get("/media/video/goal-12401-3.mp4");
    EXPECT_EQ(goal.status, 200);
    EXPECT_EQ(goal.header("Content-Type"), "video/mp4");
    EXPECT_EQ(goal.header("Content-Length").toLongLong(), goal.body.size());
    // An MP4 file opens with a box: four bytes of size, then its type, which is "ftyp" for the
    // first one.
    EXPECT_EQ(goal.body.mid(4, 4), "ftyp");

    const HttpTestReply match = get("/media/stream/match-12401.mp4");
    EXPECT_EQ(match.status, 200);
    // The match stream carries the same bytes as the goal clip but announces no length, so a
    // player cannot know the size beforehand.
    EXPECT_FALSE(match.hasHeader("Content-Length"));
    EXPECT_EQ(match.header("Transfer-Encoding"), "chunked");
    EXPECT_EQ(match.body, goal.body);
}

TEST_F(KaldoServerTest, AnthemIsAWaveFileAndPagesHaveTitles)
{
    const HttpTestReply anthem = get("/media/anthems/arnsholm.wav");
    EXPECT_EQ(anthem.status, 200);
    EXPECT_EQ(anthem.header("Content-Type"), "audio/wav");
    EXPECT_TRUE(anthem.body.startsWith("RIFF"));
    // In a wave file the four bytes after "RIFF" hold a size, so the format name starts at 8.
    EXPECT_EQ(anthem.body.mid(8, 4), "WAVE");

    const HttpTestReply page = get("/pages/clubs/arnsholm/forum.html");
    EXPECT_EQ(page.status, 200);
    // The apostrophe may be escaped or plain; both are correct HTML.
    EXPECT_TRUE(page.body.contains("<title>Arnsholm Rovers - supporters&#x27; forum</title>")
                || page.body.contains("<title>Arnsholm Rovers - supporters' forum</title>"))
        << page.body.toStdString();
}

TEST_F(KaldoServerTest, PushRegistrationIsAnsweredAndRecorded)
{
    const QByteArray target = "/app/football/tavrin_apns.php?task=register&appname=Tavrin_2011&appversion=1.0"
                              "&deviceuid=5a3f0c9e2b7d4e18a6c1f0d2e3b4a596&devicetoken=0a0b0c0d01020304&devicename=My%20Phone"
                              "&devicemodel=iPhone&deviceversion=3.1.2&pushbadge=enabled&pushalert=enabled&pushsound=disabled";
    const HttpTestReply reply = get(target);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(SampleSeason::json(reply.body).value(QStringLiteral("query")), QJsonValue(1));
    const RecordedRequest recorded = server->http().requests().last();
    EXPECT_EQ(recorded.path, KaldoServer::pushPath);
    // Counted from 0, devicename is the sixth item, after task, appname, appversion, deviceuid and
    // devicetoken. Its %20 has become a space.
    EXPECT_EQ(recorded.queryItems().at(5), qMakePair(QStringLiteral("devicename"), QStringLiteral("My Phone")));

    // Any task other than register is expected to fail here, and the code is 400 rather than the
    // 200 that task errors get at the data address.
    EXPECT_EQ(get("/app/football/tavrin_apns.php?task=unregister&deviceuid=x").status, 400);
}

} // namespace

namespace {

// Every line the server logs, caught while a test runs.
class LogCatcher
{
public:
    // Qt has one message handler for the whole process, so lines from any thread land here while
    // the object lives. The earlier handler is kept and put back by the destructor.
    LogCatcher() { previous = qInstallMessageHandler(&LogCatcher::catchLine); }
    ~LogCatcher() { qInstallMessageHandler(previous); }
    // Returns a copy made under the lock, since the server may log from its own thread at the same
    // moment.
    static QStringList lines()
    {
        std::lock_guard lock(mutex);
        return caught;
    }

private:
    // The lines are only stored, not passed on to the earlier handler, so they do not show in the
    // test's output.
    static void catchLine(QtMsgType, const QMessageLogContext &, const QString &line)
    {
        std::lock_guard lock(mutex);
        caught.append(line);
    }
    QtMessageHandler previous = nullptr;
    static inline std::mutex mutex;
    // Static because Qt takes a plain function as handler, which has no object to write to. The
    // list therefore outlives each LogCatcher and keeps its lines until the process ends.
    static inline QStringList caught;
};

} // namespace

// Line ends and other control characters from a request are escaped, so a
// request cannot forge a line of the server's log.
TEST(KaldoServerLog, EscapesWhatARequestBringsInEveryLine)
{
    // Declared before the server, so it catches the lines of the start and is destroyed after the
    // server.
    LogCatcher log;
    KaldoServer::Options options;
    options.nowSecs = SampleSeason::now();
    options.logRequests = true;
    KaldoServer server(options);
    ASSERT_TRUE(server.start());
    // Decoded, the task is "getTeam", a line feed and then text shaped like a log line of the
    // server. Written out raw, it would look like a request that was never made.
    HttpTestClient::post(server.port(), SampleSeason::body("&task=getTeam%0Akaldo.server:%20POST%20/forged%20-%3E%20200"));
    // Here the name holds a carriage return, a line feed and the escape sequence that clears a
    // terminal.
    HttpTestClient::send(server.port(), "GET", "/app/football/tavrin_apns.php?task=register&deviceuid=x&devicename=a%0D%0Aforged%1B%5B2J");
    // Stopped before the lines are read, so the server adds none after the copy is taken.
    server.stop();

    const QStringList lines = LogCatcher::lines();
    const QString all = lines.join(QLatin1Char('|'));
    // The doubled backslash in the source is one backslash in the text: the log must show the two
    // characters \n, not a line break.
    EXPECT_TRUE(all.contains(QStringLiteral("task=getTeam\\nkaldo.server: POST /forged -> 200"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("devicename=a\\r\\nforged\\u001b[2J"))) << all.toStdString();
    for (const QString &line : lines) {
        EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')) || line.contains(QChar(0x1b))) << line.toStdString();
    }
}

// kaldo-server as its own process, under a descriptor limit: more clients
// than it may open descriptors for wait unaccepted, the server neither
// spins on accept() nor writes a line per turn, and it serves again once
// they leave.
TEST(KaldoServerProcess, AtTheDescriptorLimitNeitherSpinsNorFloodsItsLog)
{
    // Found relative to the test program, so the test depends on the layout of the build
    // directory.
    const QString executable = QCoreApplication::applicationDirPath() + QStringLiteral("/../server/kaldo-server");
    ASSERT_TRUE(QFile::exists(executable)) << "build kaldo-server first: " << executable.toStdString();
    QProcess server;
    // Merged, so one log holds what the server writes to either channel; the error text checked at
    // the end may come on stderr.
    server.setProcessChannelMode(QProcess::MergedChannels);
    // prlimit sets the limit of 80 descriptors and then runs the server under it. Port 0 lets the
    // system pick a free port, which the test learns from the log.
    server.start(QStringLiteral("prlimit"), {QStringLiteral("--nofile=80"), executable, QStringLiteral("--port"), QStringLiteral("0"),
                                             QStringLiteral("--now"), QStringLiteral("2026-12-19T15:00:00Z")});
    ASSERT_TRUE(server.waitForStarted(5000));
    QByteArray log;
    const QRegularExpression serving(QStringLiteral("serving .* on http://127\\.0\\.0\\.1:(\\d+)/"));
    QRegularExpressionMatch match;
    // Output may arrive in pieces, so the whole log is searched again after each read. The loop
    // gives up after 10 seconds of silence or when the process ends.
    while (!(match = serving.match(QString::fromUtf8(log))).hasMatch() && server.waitForReadyRead(10000))
        log += server.readAll();
    ASSERT_TRUE(match.hasMatch()) << log.constData();
    const quint16 port = match.captured(1).toUShort();

    std::vector<std::unique_ptr<QTcpSocket>> clients;
    // 150 clients are well above the 80 descriptors. They still connect, because the kernel
    // completes the handshake for connections that wait to be accepted. They send nothing and stay
    // open in the vector until it is cleared.
    for (int i = 0; i < 150; ++i) {
        clients.push_back(std::make_unique<QTcpSocket>());
        clients.back()->connectToHost(QStringLiteral("127.0.0.1"), port);
        EXPECT_TRUE(clients.back()->waitForConnected(2000)) << i;
    }
    clients.clear();
    // The server notices the closed connections on its own time; until it has,
    // its cap may still refuse a new one with 503. It must serve again soon.
    HttpTestReply reply = HttpTestClient::post(port, SampleSeason::body("&task=getLang"));
    QDeadlineTimer served(10000);
    // Only 503 is tried again. Any other status ends the loop at once and is judged below, and a
    // server that has not recovered within 10 seconds fails there too.
    while (reply.status == 503 && !served.hasExpired()) {
        QThread::msleep(20);
        reply = HttpTestClient::post(port, SampleSeason::body("&task=getLang"));
    }
    EXPECT_EQ(reply.status, 200);

    server.terminate();
    // Waiting for the exit makes the log complete before it is judged.
    ASSERT_TRUE(server.waitForFinished(5000));
    log += server.readAll();
    EXPECT_FALSE(log.contains("Too many open files"));
    // Fewer than 50 lines for 150 clients means that not even one line per client was written, let
    // alone one for each turn of the accept loop.
    EXPECT_LT(log.count('\n'), 50) << log.left(2000).constData();
}
