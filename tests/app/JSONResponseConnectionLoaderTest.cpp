/*
 * Drives a small feature loader, built on JSONResponseConnectionLoader, against a scripted local
 * server and checks what its delegate hears. A request goes out as a form post; the reply comes
 * back either as a parsed map, from which records are built, or as a connection failure, and the
 * loader turns both into delegate calls. The fixture ties server, app, mock delegate and loader
 * together, and the tests run the event loop until a callback or the end of loading. Further tests
 * cover cancelling, replacing or destroying a loader in mid-transfer, the size limit, the log
 * line, and the loader's static helpers for encoding, number reading and alerts.
 */
#include "app/KaldoAppDelegate.h"
#include "app/KaldoConfiguration.h"
#include "model/VMFieldTable.h"
#include "model/VMModelObject.h"
#include "net/JSONResponseConnectionLoader.h"
#include "net/LoaderFailureCode.h"

#include <kit/foundation/Strings.h>
#include <kit/net/URLConnection.h>
#include <kit/ui/AlertView.h>

#include "support/LogCapture.h"
#include "support/ServerFixture.h"

#include <QTest>
#include <gmock/gmock.h>
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::InSequence;

namespace {

// A record and a feature loader shaped like the app's own: task "getClubs",
// payload key "team", one record per element, the null club builds none.
class ClubRow : public VMModelObject {
public:
    QString team_id;
    QString team_name;

protected:
    // The table gets the first try at a key; a key it does not take goes on to the base class,
    // whose answer then becomes the result.
    bool setField(const QString &key, const QVariant &value) override
    {
        // Static, so the table is built once and shared by all rows; it holds member pointers, not
        // values, and set() is told which row to fill.
        static const VMFieldTable<ClubRow> fields { { "team_id", &ClubRow::team_id }, { "team_name", &ClubRow::team_name } };
        return fields.set(*this, key, value) || VMModelObject::setField(key, value);
    }
    // An empty id and the id "100" both mark the null club. The default-constructed team_id is
    // empty, so an element such as {} counts as one too.
    bool isRecord() const override { return !team_id.isEmpty() && team_id != QStringLiteral("100"); }
};

// Virtual inheritance lets one class implement several loaders' delegate interfaces and still hold
// a single LoaderDelegate base. It also means that a static_cast down from that base will not
// compile.
class clubsLoaderDelegate : public virtual LoaderDelegate {
public:
    virtual void clubsDidLoad(const QList<std::shared_ptr<ClubRow>> &clubs) = 0;
    virtual void clubsLoadingFail(int code) = 0;
};

class clubsLoader : public JSONResponseConnectionLoader {
public:
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;
    void loadClubs(const QString &name) { loadTask(taskBody(QStringLiteral("getClubs"), { { QStringLiteral("name"), name } })); }
    // Makes the base class's response data visible to the tests, which check that the raw body is
    // already released when the callback runs.
    bool holdsBody() const { return responseData().has_value(); }

protected:
    // Reached with a reply that parsed to an object. The "query" value decides first: anything but
    // 1 ends in QueryFailed without a look at the payload, and since a missing key reads as 0, {}
    // fails this way as well.
    void dataSuccesfullyLoaded(const QVariantMap &reply) override
    {
        // Null when the delegate does not implement this loader's interface; both outcomes are
        // then passed over in silence.
        auto *d = delegateAs<clubsLoaderDelegate>();
        if (integerValue(reply, QStringLiteral("query")) != 1) {
            if (d)
                d->clubsLoadingFail(LoaderFailureCode::QueryFailed);
            return;
        }
        // A missing "team" key gives an empty list, which is still reported as a success. Elements
        // that yield no record are left out, and the others keep their order.
        const auto clubs = buildRecords<ClubRow>(reply.value(QStringLiteral("team")),
            [](const QVariant &e) { return VMModelObject::withFieldsDictionary<ClubRow>(e); });
        // The delegate call has to stay last: the callback may destroy this loader. The list is a
        // local variable, so it outlives the loader for the length of the call.
        if (d)
            d->clubsDidLoad(clubs);
    }
    void connectionFailed() override
    {
        // Every failure below the level of the reply's content arrives here and gets the same
        // code, whether the connection dropped or the body could not be parsed.
        if (auto *d = delegateAs<clubsLoaderDelegate>())
            d->clubsLoadingFail(LoaderFailureCode::Transport);
    }
};

class MockClubsDelegate : public clubsLoaderDelegate {
public:
    MOCK_METHOD(void, clubsDidLoad, (const QList<std::shared_ptr<ClubRow>> &), (override));
    MOCK_METHOD(void, clubsLoadingFail, (int), (override));
};

QStringList ids(const QList<std::shared_ptr<ClubRow>> &clubs)
{
    QStringList out;
    for (const auto &club : clubs)
        out << club->team_id;
    return out;
}

const QByteArray dataPath = "/app/football/tavrin.php/";

// Members are built in this order and destroyed in reverse, so the loader goes first, while the
// delegate it points to, the app and the server still exist.
class FeatureLoader : public ::testing::Test {
protected:
    // Runs the loop until the delegate has had one callback.
    void loadAndWait(const QString &name = QStringLiteral("x"))
    {
        bool done = false;
        // These are defaults only. An expectation without an action of its own, such as
        // EXPECT_CALL(...).Times(1), falls back on them and sets the flag; one with WillOnce
        // replaces them, and the flag would stay false until the wait times out. Tests that supply
        // their own action therefore wait on a condition of their own.
        ON_CALL(delegate, clubsDidLoad(_)).WillByDefault([&] { done = true; });
        ON_CALL(delegate, clubsLoadingFail(_)).WillByDefault([&] { done = true; });
        loader.loadClubs(name);
        // The condition is polled while the event loop runs, for at most 5 seconds. A failed
        // ASSERT leaves just this helper, and the calling test carries on after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    }

    ServerFixture server;
    KaldoAppDelegate app;
    MockClubsDelegate delegate;
    clubsLoader loader { &delegate };
};

} // namespace

struct FailureCase {
    const char *name;
    ScriptedReply reply;
    int code;
};

// FeatureLoader already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class FeatureLoaderFailure : public FeatureLoader, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(FeatureLoaderFailure, ReportsItsCodeExactlyOnce)
{
    // Reply and expectations are set before the request starts, so no callback can come ahead of
    // them.
    server->setReply(dataPath, GetParam().reply);
    EXPECT_CALL(delegate, clubsDidLoad(_)).Times(0);
    EXPECT_CALL(delegate, clubsLoadingFail(GetParam().code)).Times(1);
    loadAndWait();
    EXPECT_FALSE(loader.isLoading());
}

// The codes split at the parsed object. A bad status, an unparsable body or a top-level list is
// Transport; an object whose "query" is not 1 is QueryFailed. "NotFound" carries {"query":1} to
// show that the status outweighs a body that would otherwise pass, and "QueryTwo" that text is
// read as a number before it is compared.
INSTANTIATE_TEST_SUITE_P(Replies, FeatureLoaderFailure,
    ::testing::Values(FailureCase { "NotFound", ScriptedReply::withBody(404, "{\"query\":1}"), LoaderFailureCode::Transport },
        FailureCase { "ServerError", ScriptedReply::withBody(500, ""), LoaderFailureCode::Transport },
        FailureCase { "EmptyBody", ScriptedReply::withBody(200, ""), LoaderFailureCode::Transport },
        FailureCase { "InvalidJson", ScriptedReply::withBody(200, "{\"query\":"), LoaderFailureCode::Transport },
        FailureCase { "TopLevelList", ScriptedReply::withBody(200, "[{\"query\":1}]"), LoaderFailureCode::Transport },
        FailureCase { "EmptyObject", ScriptedReply::withBody(200, "{}"), LoaderFailureCode::QueryFailed },
        FailureCase { "QueryZero", ScriptedReply::withBody(200, "{\"query\":0,\"team\":[]}"), LoaderFailureCode::QueryFailed },
        FailureCase { "QueryTwo", ScriptedReply::withBody(200, "{\"query\":\"2\"}"), LoaderFailureCode::QueryFailed },
        FailureCase { "Dropped", ScriptedReply::dropped(ScriptedReply::Drop::BeforeReply), LoaderFailureCode::Transport }),
    [](const auto &info) { return std::string(info.param.name); });

struct ListCase {
    const char *name;
    ScriptedReply reply;
    QStringList ids;
};

class FeatureLoaderList : public FeatureLoader, public ::testing::WithParamInterface<ListCase> { };

TEST_P(FeatureLoaderList, DeliversEveryRecordThatCouldBeBuilt)
{
    server->setReply(dataPath, GetParam().reply);
    QStringList delivered;
    EXPECT_CALL(delegate, clubsLoadingFail(_)).Times(0);
    EXPECT_CALL(delegate, clubsDidLoad(_)).WillOnce([&](const auto &clubs) { delivered = ids(clubs); });
    loader.loadClubs(QStringLiteral("x"));
    // Waits for the end of loading, not for ids: the "NoPayloadKey" case delivers an empty list,
    // so a wait for a non-empty one would time out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loader.isLoading(); }, 5000));
    EXPECT_EQ(delivered, GetParam().ids);
}

namespace {
ScriptedReply gzipped(const QByteArray &body)
{
    ScriptedReply reply = ScriptedReply::withBody(200, body, "application/json");
    reply.encoding = ScriptedReply::Encoding::Gzip;
    return reply;
}
ScriptedReply chunked(const QByteArray &body)
{
    ScriptedReply reply = ScriptedReply::withBody(200, body, "application/json");
    reply.transfer = ScriptedReply::Transfer::Chunked;
    // Seven bytes per chunk cut the body inside keys and values, so the pieces have to be joined
    // before they can be parsed.
    reply.chunkSize = 7;
    return reply;
}
} // namespace

// In "NullClubMidList" ids 1 and 2 pass, "100", "" and {} fail isRecord(), and 5 still follows,
// giving 1, 2, 5. In "ElementNotAnObject" the text, the number and the empty list build nothing,
// giving 1, 4.
INSTANTIATE_TEST_SUITE_P(Replies, FeatureLoaderList,
    ::testing::Values(
        ListCase { "QueryAsText", ScriptedReply::withBody(200, R"({"query":"1","team":[{"team_id":"1"}]})"), { "1" } },
        ListCase { "NoPayloadKey", ScriptedReply::withBody(200, R"({"query":1})"), {} },
        ListCase { "NullsInList", ScriptedReply::withBody(200, R"({"query":1,"team":[{"team_id":"1"},null,{"team_id":"2","team_name":null}]})"), { "1", "2" } },
        // The null club in the middle is skipped; what follows it is not lost.
        ListCase { "NullClubMidList",
            ScriptedReply::withBody(200, R"({"query":1,"team":[{"team_id":"1"},{"team_id":"2"},{"team_id":"100"},{"team_id":""},{},{"team_id":"5"}]})"),
            { "1", "2", "5" } },
        ListCase { "ElementNotAnObject", ScriptedReply::withBody(200, R"({"query":1,"team":[{"team_id":"1"},"x",7,[],{"team_id":"4"}]})"), { "1", "4" } },
        ListCase { "Gzip", gzipped(R"({"query":1,"team":[{"team_id":"1"},{"team_id":"2"}]})"), { "1", "2" } },
        ListCase { "ChunkedWithoutLength", chunked(R"({"query":1,"team":[{"team_id":"1"},{"team_id":"2"},{"team_id":"3"}]})"), { "1", "2", "3" } }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FeatureLoader, ANullMemberNeverReachesTheRecord)
{
    server->setReply(dataPath, ScriptedReply::withBody(200, R"({"query":1,"team":[{"team_id":"1","team_name":null}]})"));
    QList<std::shared_ptr<ClubRow>> clubs;
    EXPECT_CALL(delegate, clubsDidLoad(_)).WillOnce([&](const auto &delivered) { clubs = delivered; });
    loader.loadClubs(QStringLiteral("x"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clubs.isEmpty(); }, 5000));
    ASSERT_EQ(clubs.size(), 1);
    // The JSON null has to be dropped before the fields are stored: the key is absent from the
    // dictionary, and the member keeps the null string it was constructed with.
    EXPECT_FALSE(clubs.first()->fieldsDictionary().contains(QStringLiteral("team_name")));
    EXPECT_TRUE(clubs.first()->team_name.isNull());
}

TEST_F(FeatureLoader, SendsOneFormPostToTheDataServerWithTheFixedHeadersInOrder)
{
    server->setReply(dataPath, ScriptedReply::withBody(200, R"({"query":1,"team":[]})"));
    EXPECT_CALL(delegate, clubsDidLoad(_));
    // A version of its own, so an empty value cannot pass for the right one.
    const QString version = QCoreApplication::applicationVersion();
    // The application version is global to the process, so the old one is put back once the
    // request has been answered. That happens even if the wait fails, because the helper's ASSERT
    // does not end this test.
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.7"));
    loadAndWait(QStringLiteral("Zürich & Söhne=1+2 %"));
    QCoreApplication::setApplicationVersion(version);

    const auto sent = server->requests();
    ASSERT_EQ(sent.size(), 1);
    const RecordedRequest &request = sent.first();
    EXPECT_EQ(request.method, "POST");
    // To the data server's address exactly as configured.
    const QUrl address(DATA_SERVER_URL);
    EXPECT_EQ(request.path, address.path().toUtf8());
    EXPECT_TRUE(request.query.isEmpty());
    // port(80) gives 80 when the address names no port, so the expected Host value carries a port
    // either way.
    EXPECT_EQ(request.header("Host"), QStringLiteral("%1:%2").arg(address.host()).arg(address.port(80)).toUtf8());
    const QList<QByteArray> names = request.headerNames();
    const QList<QByteArray> fixed { "Content-Length", "Accept", "Accept-Language", "Accept-Encoding", "Accept-Charset", "Keep-Alive",
        "Connection", "Content-Type", "User-Agent" };
    // The app's headers come in its order (the connection may add its own after them).
    QList<QByteArray> ours;
    for (const QByteArray &name : names)
        if (fixed.contains(name))
            ours << name;
    // One comparison checks both presence and order, as the list was filtered from the names in
    // the order received. A repeated header would show up here too.
    EXPECT_EQ(ours, fixed);
    // Each of them once: the connection adds no second Content-Length or Connection.
    for (const QByteArray &name : fixed)
        EXPECT_EQ(names.count(name), 1) << name.constData();
    const struct {
        const char *name;
        QByteArray value;
    } values[] = {
        { "Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8" },
        { "Accept-Language", "ru,en-us;q=0.7,en;q=0.3" },
        { "Accept-Encoding", "gzip,deflate" },
        { "Accept-Charset", "windows-1251,utf-8;q=0.7,*;q=0.7" },
        { "Keep-Alive", "115" },
        { "Connection", "keep-alive" },
        { "Content-Type", "application/x-www-form-urlencoded; charset=UTF-8" },
        { "User-Agent", "Mozilla/5.0 (iPhone; U; CPU iPhone OS 3_1_2 like Mac OS X; ru-ru) AppleWebKit/532.9 (KHTML, like Gecko) "
                        "Version/4.0.4 Mobile/7D11 Safari/531.21.10" },
    };
    for (const auto &header : values)
        EXPECT_EQ(request.header(header.name), header.value) << header.name;
    // Bytes, not characters: the body holds non-ASCII text.
    EXPECT_EQ(request.header("Content-Length"), QByteArray::number(request.body.size()));

    // Each field brings its own leading &, the first included, so the body starts with one.
    EXPECT_TRUE(request.body.startsWith("&task=getClubs&name="));
    EXPECT_EQ(request.formValue(QStringLiteral("name")), QStringLiteral("Zürich & Söhne=1+2 %"));
    const QStringList keys = [&] {
        QStringList k;
        for (const auto &field : request.form)
            k << field.first;
        return k;
    }();
    // The task and its arguments come first, then the fields that the loader adds to the request
    // by itself.
    EXPECT_EQ(keys, (QStringList { "task", "name", "udid", "lang", "pass", "appversion", "appname" }));
    EXPECT_EQ(request.formValue(QStringLiteral("appname")), systemAppName);
    EXPECT_EQ(request.formValue(QStringLiteral("appversion")), QStringLiteral("4.1.7"));
    // MatchesRegex has to match the whole value: exactly 32 lowercase hexadecimal digits.
    EXPECT_THAT(request.formValue(QStringLiteral("udid")).toStdString(), ::testing::MatchesRegex("[0-9a-f]{32}"));
}

TEST_F(FeatureLoader, ASecondRequestSupersedesTheFirstWithoutAFailure)
{
    // The first request's reply is slow; the loader moves on to the second.
    server->setFallbackHandler([](const RecordedRequest &request) {
        // The name sent comes back as the team id, so the ids delivered tell which of the two
        // requests was answered.
        ScriptedReply reply = ScriptedReply::withBody(200,
            "{\"query\":1,\"team\":[{\"team_id\":\"" + request.formValue(QStringLiteral("name")).toUtf8() + "\"}]}");
        if (request.formValue(QStringLiteral("name")) == QStringLiteral("first"))
            reply.delayMs = 400;
        return reply;
    });
    EXPECT_CALL(delegate, clubsLoadingFail(_)).Times(0);
    QStringList delivered;
    // Without Times(), WillRepeatedly accepts any number of calls. A late reply to the first
    // request would thus be recorded and fail the comparison at the end.
    EXPECT_CALL(delegate, clubsDidLoad(_)).WillRepeatedly([&](const auto &clubs) { delivered << ids(clubs); });
    loader.loadClubs(QStringLiteral("first"));
    // The first request must have reached the server before the second starts; otherwise no
    // transfer under way would be replaced.
    ASSERT_TRUE(server->waitForRequest(1));
    loader.loadClubs(QStringLiteral("second"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delivered.isEmpty(); }, 5000));
    // Give a late first reply every chance to arrive before judging.
    QTest::qWait(600);
    EXPECT_EQ(delivered, QStringList { "second" });
}

TEST_F(FeatureLoader, AStoppedLoaderReportsNothing)
{
    ScriptedReply slow = ScriptedReply::withBody(200, R"({"query":1,"team":[]})");
    slow.delayMs = 300;
    server->setReply(dataPath, slow);
    EXPECT_CALL(delegate, clubsDidLoad(_)).Times(0);
    EXPECT_CALL(delegate, clubsLoadingFail(_)).Times(0);
    loader.loadClubs(QStringLiteral("x"));
    // Makes sure the stop hits a request that is already with the server, waiting for its delayed
    // reply.
    ASSERT_TRUE(server->waitForRequest(1));
    loader.stop();
    EXPECT_FALSE(loader.isLoading());
    // Outlasts the 300 ms delay; a callback during this time would break the Times(0)
    // expectations.
    QTest::qWait(500);
}

TEST_F(FeatureLoader, AnOwnerMayReleaseItsLoaderInsideTheCallback)
{
    server->setReply(dataPath, ScriptedReply::withBody(200, R"({"query":1,"team":[{"team_id":"1"}]})"));
    auto owned = std::make_unique<clubsLoader>(&delegate);
    bool called = false;
    EXPECT_CALL(delegate, clubsDidLoad(_)).WillOnce([&] {
        // Destroys the loader while its own dataSuccesfullyLoaded() is still on the call stack.
        // The lambda belongs to the mock, so it can go on to set the flag.
        owned.reset();
        called = true;
    });
    owned->loadClubs(QStringLiteral("x"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return called; }, 5000));
    EXPECT_EQ(owned, nullptr);
    // The transfer ended with its loader; its activity is counted down.
    EXPECT_EQ(app.networkingCount(), 0);
}

TEST_F(FeatureLoader, ADelegateThatDoesNotAnswerIsSkipped)
{
    // A LoaderDelegate that is no clubsLoaderDelegate: delegateAs() finds no match, and the reply
    // must still end the loading.
    class Silent : public LoaderDelegate { } silent;
    server->setReply(dataPath, ScriptedReply::withBody(200, R"({"query":1,"team":[]})"));
    clubsLoader quiet(&silent);
    quiet.loadClubs(QStringLiteral("x"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !quiet.isLoading(); }, 5000));
}

TEST(FeatureLoaderPattern, TaskBodyEncodesEveryValue)
{
    // Inside the value & becomes %26, = becomes %3D, + becomes %2B, the space %20 and % itself
    // %25. Left as they are, the first two would split the value into further fields.
    EXPECT_EQ(JSONResponseConnectionLoader::taskBody(QStringLiteral("getTeam"), { { QStringLiteral("id"), QStringLiteral("a&b=c+d %") } }),
        QStringLiteral("&task=getTeam&id=a%26b%3Dc%2Bd%20%25"));
    EXPECT_EQ(JSONResponseConnectionLoader::taskBody(QStringLiteral("getTeam"), { { QStringLiteral("rank"), QStringLiteral("1") } }),
        QStringLiteral("&task=getTeam&rank=1"));
}

TEST(FeatureLoaderPattern, QueryReadsNumbersAndNumericTextMissingIsZero)
{
    // The four entries are a number, numeric text, other text and a list. The last two convert to
    // 0, the same result as for a key that is absent, so callers cannot tell these cases apart.
    const QVariantMap reply { { QStringLiteral("n"), 1 }, { QStringLiteral("t"), QStringLiteral("-2") }, { QStringLiteral("x"), QStringLiteral("yes") },
        { QStringLiteral("l"), QVariantList { 1 } } };
    EXPECT_EQ(JSONResponseConnectionLoader::integerValue(reply, QStringLiteral("n")), 1);
    EXPECT_EQ(JSONResponseConnectionLoader::integerValue(reply, QStringLiteral("t")), -2);
    EXPECT_EQ(JSONResponseConnectionLoader::integerValue(reply, QStringLiteral("x")), 0);
    EXPECT_EQ(JSONResponseConnectionLoader::integerValue(reply, QStringLiteral("l")), 0);
    EXPECT_EQ(JSONResponseConnectionLoader::integerValue(reply, QStringLiteral("missing")), 0);
}

// Title and message are keys of localized strings; the test looks up their text, so it does not
// depend on the language in use.
struct AlertCase {
    int code;
    const char *title;
    const char *message;
};

class ShowError : public ::testing::TestWithParam<AlertCase> { };

TEST_P(ShowError, ShowsThePairOfItsCode)
{
    JSONResponseConnectionLoader::showError(GetParam().code);
    kit::AlertView *alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), kit::Strings::localized(QString::fromLatin1(GetParam().title)));
    EXPECT_EQ(alert->message(), kit::Strings::localized(QString::fromLatin1(GetParam().message)));
    EXPECT_EQ(alert->buttonTitles(), QStringList { kit::Strings::localized(QStringLiteral("UIAlertViewOKButtonTitle")) });
    // The visible alert is global and would stay up after the test, so it is dismissed before the
    // next code shows its own.
    alert->dismissWithClickedButtonIndex(0, false);
}

// Codes 0, -1 and -2 have their own texts; 1, 5 and -4 stand for the rest, which share the
// connection texts. Test names may not contain a minus sign, so a negative code is named 100 -
// code: -1 gives Code101 and -4 gives Code104.
INSTANTIATE_TEST_SUITE_P(Codes, ShowError,
    ::testing::Values(AlertCase { 0, "UIAlertViewTitleAuthFailedError", "UIAlertViewBodyAuthFailedError" },
        AlertCase { -1, "UIAlertViewTitleQueryFailedError", "UIAlertViewBodyQueryFailedError" },
        AlertCase { -2, "UIAlertViewTitleQueryIncorrectDataFormatError", "UIAlertViewBodyQueryIncorrectDataFormatError" },
        AlertCase { 1, "UIAlertViewTitleConnectionFailedError", "UIAlertViewBodyConnectionFailedError" },
        AlertCase { 5, "UIAlertViewTitleConnectionFailedError", "UIAlertViewBodyConnectionFailedError" },
        AlertCase { -4, "UIAlertViewTitleConnectionFailedError", "UIAlertViewBodyConnectionFailedError" }),
    [](const auto &info) { return "Code" + std::to_string(info.param.code < 0 ? 100 - info.param.code : info.param.code); });

TEST_F(FeatureLoader, TheTransferIsStillCountedDuringTheCallbackAndEndsAfterIt)
{
    server->setReply(dataPath, ScriptedReply::withBody(200, R"({"query":1,"team":[{"team_id":"1"}]})"));
    // The starting values are the opposite of what is expected, so a callback that never ran
    // cannot pass. -1 also lets the wait below tell "not called yet" from a count of 0.
    int countDuringCallback = -1;
    bool loadingDuringCallback = false;
    bool bodyDuringCallback = true;
    EXPECT_CALL(delegate, clubsDidLoad(_)).WillOnce([&] {
        countDuringCallback = app.networkingCount();
        loadingDuringCallback = loader.isLoading();
        bodyDuringCallback = loader.holdsBody();
    });
    loader.loadClubs(QStringLiteral("x"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return countDuringCallback >= 0; }, 5000));
    EXPECT_EQ(countDuringCallback, 1);
    EXPECT_TRUE(loadingDuringCallback);
    // The body, read, is gone before the records are built from it.
    EXPECT_FALSE(bodyDuringCallback);
    // Count and loading state drop only after the callback has returned, when the transfer itself
    // is finished.
    EXPECT_EQ(app.networkingCount(), 0);
    EXPECT_FALSE(loader.isLoading());
}

TEST_F(FeatureLoader, ANewRequestFromInsideTheCallbackIsNotEndedByTheOldTransfer)
{
    server->setReply(dataPath, ScriptedReply::withBody(200, R"({"query":1,"team":[{"team_id":"1"}]})"));
    int loads = 0;
    EXPECT_CALL(delegate, clubsDidLoad(_)).Times(2).WillRepeatedly([&] {
        // Only the first delivery starts another request, at a point where the old transfer has
        // yet to finish. Its clean-up must not stop the new one or clear the new one's state.
        if (++loads == 1)
            loader.loadClubs(QStringLiteral("again"));
    });
    loader.loadClubs(QStringLiteral("x"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads == 1; }, 5000));
    // The request started in the callback still runs and gets its reply.
    EXPECT_TRUE(loader.isLoading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads == 2; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loader.isLoading(); }, 5000));
    EXPECT_EQ(app.networkingCount(), 0);
}

namespace {
// A reply that parses and builds club "1" but decodes to one byte more than
// a data-server reply may hold.
QByteArray oversizeReply()
{
    const QByteArray head = R"({"query":1,"team":[{"team_id":"1"}],"pad":")";
    const QByteArray tail = "\"}";
    // The padding fills what head and tail leave of the limit plus one byte, so the whole comes to
    // exactly maximumJSONBodyLength + 1. The spaces sit inside a JSON string, which keeps the text
    // valid: size is the one reason to refuse it.
    return head + QByteArray(kit::URLConnection::maximumJSONBodyLength + 1 - head.size() - tail.size(), ' ') + tail;
}
} // namespace

TEST_F(FeatureLoader, AReplyPastTheLimitIsATransportFailureAndTheNextRequestLoads)
{
    const QByteArray body = oversizeReply();
    ScriptedReply announced = ScriptedReply::withBody(200, body, "application/json");
    ScriptedReply chunked = announced;
    chunked.transfer = ScriptedReply::Transfer::Chunked;
    chunked.chunkSize = 256 * 1024;
    // A few dozen KiB on the wire that inflate past the limit.
    ScriptedReply bomb = announced;
    bomb.encoding = ScriptedReply::Encoding::Gzip;
    const struct {
        const char *name;
        ScriptedReply reply;
    } cases[] = { { "announced length", announced }, { "chunked", chunked }, { "gzip", bomb } };
    // The same loader runs all three cases, each followed by a normal reply, so anything left over
    // from a refused body would show in the next load. The size is announced up front in the first
    // case, adds up chunk by chunk in the second, and appears only on decoding in the third.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->setReply(dataPath, c.reply);
        EXPECT_CALL(delegate, clubsDidLoad(_)).Times(0);
        EXPECT_CALL(delegate, clubsLoadingFail(LoaderFailureCode::Transport)).Times(1);
        loadAndWait();
        EXPECT_FALSE(loader.isLoading());
        ::testing::Mock::VerifyAndClearExpectations(&delegate);

        // Id "2" differs from the "1" in the oversize body, so the delivered id proves which reply
        // it came from.
        server->setReply(dataPath, ScriptedReply::withBody(200, R"({"query":1,"team":[{"team_id":"2"}]})"));
        QStringList delivered;
        EXPECT_CALL(delegate, clubsLoadingFail(_)).Times(0);
        EXPECT_CALL(delegate, clubsDidLoad(_)).WillOnce([&](const auto &clubs) { delivered = ids(clubs); });
        loader.loadClubs(QStringLiteral("x"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !loader.isLoading(); }, 5000));
        EXPECT_EQ(delivered, QStringList { QStringLiteral("2") });
        ::testing::Mock::VerifyAndClearExpectations(&delegate);
    }
}

TEST_F(FeatureLoader, TheReplysLogLineShowsItsStartAndLengthOnly)
{
    // Two-byte letters, so the cut falls inside one unless it is placed with care.
    const QByteArray name = QStringLiteral("Ё").repeated(3000).toUtf8() + "END-OF-NAME";
    const QByteArray body = R"({"query":1,"team":[{"team_id":"1","team_name":")" + name + R"("}]})";
    server->setReply(dataPath, ScriptedReply::withBody(200, body, "application/json"));
    QStringList delivered;
    EXPECT_CALL(delegate, clubsDidLoad(_)).WillOnce([&](const auto &clubs) { delivered = ids(clubs); });
    LogCapture log;
    loader.loadClubs(QStringLiteral("x"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delivered.isEmpty(); }, 5000));

    const QStringList lines = log.linesContaining(QStringLiteral(R"({"query":1,"team":[{"team_id":"1")"));
    ASSERT_EQ(lines.size(), 1);
    const QString line = lines.first();
    // The length is that of the full body in bytes, not of the part shown.
    EXPECT_TRUE(line.contains(QStringLiteral("(%1 bytes)").arg(body.size()))) << line.right(40).toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("END-OF-NAME")));
    // A letter cut in half would decode to the replacement character.
    EXPECT_FALSE(line.contains(QChar::ReplacementCharacter));
    // The upper bound leaves 100 bytes for the text around the excerpt; the lower one catches a
    // cut made much too early.
    EXPECT_LE(line.toUtf8().size(), 2048 + 100);
    EXPECT_GE(line.toUtf8().size(), 2048 - 4);

    // A short reply is logged whole, as it came.
    const QByteArray shortBody = R"({"query":1,"team":[{"team_id":"3"}]})";
    server->setReply(dataPath, ScriptedReply::withBody(200, shortBody, "application/json"));
    // Without this the old id would end the next wait at once, before the short reply had come.
    delivered.clear();
    EXPECT_CALL(delegate, clubsDidLoad(_)).WillOnce([&](const auto &clubs) { delivered = ids(clubs); });
    loader.loadClubs(QStringLiteral("x"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delivered.isEmpty(); }, 5000));
    EXPECT_EQ(log.linesContaining(QString::fromUtf8(shortBody)).size(), 1);
}
