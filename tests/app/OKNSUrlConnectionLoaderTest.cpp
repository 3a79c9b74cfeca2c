/*
 * Tests the base loader in two parts. The first reads the parameters sent with every request,
 * which come from the secure store, the language choice and the configuration, by decoding them as
 * a server would. The second runs real transfers against a local server and compares the
 * delegate's networking count before and after. Those tests first start one unrelated transfer,
 * because the count stops at zero and would otherwise hide a stop too many.
 */
#include "app/KaldoAppDelegate.h"
#include "app/KaldoConfiguration.h"
#include "model/Language.h"
#include "net/OKNSUrlConnectionLoader.h"

#include "support/ServerFixture.h"

#include <kit/foundation/SecureStore.h>
#include <kit/foundation/UserDefaults.h>
#include <kit/net/URLRequest.h>
#include <kit/ui/Application.h>

#include <QTest>
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Scripted replies are registered under this path, so it has to match the path of DATA_SERVER_URL.
const QByteArray dataPath = "/app/football/tavrin.php/";

// The base loader on its own: counts its failures.
class CountingLoader : public OKNSUrlConnectionLoader {
public:
    int failures { 0 };
    int finishes { 0 };
    // Stays -1 until data arrives, so a transfer that delivered nothing cannot be mistaken for a
    // count of 0.
    int countDuringData { -1 };
    // Optional: while it is null, receiving data takes no sample of the count.
    KaldoAppDelegate *app { nullptr };
    void load() { makeRequest(getRequestWithHeader(DATA_SERVER_URL, QStringLiteral("POST"), QStringLiteral("&task=ping"))); }

protected:
    void connectionFailed() override { ++failures; }
    void didReceiveData(kit::URLConnection *connection, const QByteArray &data) override
    {
        // Sampled in the middle of the transfer, the only time at which this loader's own share of
        // the count can be seen.
        if (app)
            countDuringData = app->networkingCount();
        OKNSUrlConnectionLoader::didReceiveData(connection, data);
    }
    void connectionDidFinishLoading(kit::URLConnection *connection) override
    {
        ++finishes;
        // The base still gets every finish and every piece of data, so counting does not change
        // how the loader behaves.
        OKNSUrlConnectionLoader::connectionDidFinishLoading(connection);
    }
};

class RequestBuilding : public ::testing::Test {
protected:
    void TearDown() override
    {
        kit::SecureStore::shared().removeValue(NSDefaultsUserPasswordKey);
        // Waits until the removal has gone through, so that the next test does not start with this
        // test's password.
        kit::SecureStore::shared().waitForPendingWrites();
        for (const QString &key : { NSDefaultsLangCodeKey, NSDefaultsLangNameKey, NSDefaultsLangIDKey })
            kit::UserDefaults::standard().remove(key);
        kit::UserDefaults::standard().setAppleLanguages({});
    }
    // The common parameters as the server decodes them.
    static HttpFormFields commonFields() { return RecordedRequest::decodeForm(OKNSUrlConnectionLoader::getParametersString().toUtf8()); }
    // Returns "<absent>" for a missing field, so that an empty value and no field at all give
    // different results.
    static QString field(const QString &name)
    {
        for (const auto &[key, value] : commonFields())
            if (key == name)
                return value;
        return QStringLiteral("<absent>");
    }
};

// The server is declared first and so outlives the delegate. Each test gets a new delegate with
// its own count.
class ActivityCounting : public ::testing::Test {
protected:
    bool waitUntil(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }
    ServerFixture server;
    KaldoAppDelegate app;
};

} // namespace

TEST_F(RequestBuilding, APasswordNeverStoredIsSentAsNullText)
{
    kit::SecureStore::shared().removeValue(NSDefaultsUserPasswordKey);
    const QString parameters = OKNSUrlConnectionLoader::getParametersString();
    // The parentheses travel percent-encoded, and the field keeps its place just before
    // appversion.
    EXPECT_TRUE(parameters.contains(QStringLiteral("&pass=%28null%29&appversion=")));
    EXPECT_EQ(field(QStringLiteral("pass")), QStringLiteral("(null)"));
}

TEST_F(RequestBuilding, AStoredEmptyPasswordIsSentEmpty)
{
    // A stored empty text is a real value. It must not turn into the "(null)" sent for a password
    // that was never stored.
    kit::SecureStore::shared().setValue(NSDefaultsUserPasswordKey, QString(""));
    EXPECT_EQ(field(QStringLiteral("pass")), QString(""));
}

TEST_F(RequestBuilding, APasswordWithFormCharactersStaysOneValue)
{
    // Sent unencoded, the ampersand would split this value in two and give six fields instead of
    // five, and the plus sign would be decoded as a space.
    kit::SecureStore::shared().setValue(NSDefaultsUserPasswordKey, QStringLiteral("a&pass=b c+%é"));
    const HttpFormFields fields = commonFields();
    ASSERT_EQ(fields.size(), 5);
    // The position matters too: the password is the third field and the application name the fifth
    // and last.
    EXPECT_EQ(fields.at(2), qMakePair(QStringLiteral("pass"), QStringLiteral("a&pass=b c+%é")));
    EXPECT_EQ(fields.at(4), qMakePair(QStringLiteral("appname"), systemAppName));
}

TEST_F(RequestBuilding, ThePhoneLanguageEntryFollowsThePhone)
{
    Language::setUserDefaultsLanguage(*Language::phoneLanguage());
    // The choice was stored before the phone's languages were set, and it is not stored again
    // between the two checks. The field changes from "de" to "fr", so the language is looked up
    // for each request.
    kit::UserDefaults::standard().setAppleLanguages({ QStringLiteral("DE"), QStringLiteral("en") });
    EXPECT_EQ(field(QStringLiteral("lang")), QStringLiteral("de"));
    kit::UserDefaults::standard().setAppleLanguages({ QStringLiteral("fr") });
    EXPECT_EQ(field(QStringLiteral("lang")), QStringLiteral("fr"));
}

TEST_F(RequestBuilding, AServerLanguageIsSentInLowerCaseWhateverThePhoneSays)
{
    Language chosen;
    chosen.setLang_id(QStringLiteral("3"));
    chosen.setLang_code(QStringLiteral("UK"));
    chosen.setLang_name(QStringLiteral("Ukrainian"));
    Language::setUserDefaultsLanguage(chosen);
    // The phone says "de", but the stored server language wins, with its code "UK" sent as "uk".
    kit::UserDefaults::standard().setAppleLanguages({ QStringLiteral("de") });
    EXPECT_EQ(field(QStringLiteral("lang")), QStringLiteral("uk"));
}

TEST_F(RequestBuilding, TheRequestGoesToTheAddressUnchangedWithoutCacheInSixtySeconds)
{
    const kit::URLRequest request = OKNSUrlConnectionLoader::getRequestWithHeader(DATA_SERVER_URL, QStringLiteral("POST"), QStringLiteral("&task=getTeam&rank=1"));
    EXPECT_EQ(request.address(), DATA_SERVER_URL);
    EXPECT_EQ(request.httpMethod(), "POST");
    EXPECT_EQ(request.timeoutInterval(), 60.0);
    EXPECT_EQ(request.cachePolicy(), kit::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    // The task's own parameters come first and the common ones follow, starting with udid. They go
    // into the body, which is why the address stays unchanged.
    EXPECT_TRUE(request.httpBody().startsWith("&task=getTeam&rank=1&udid="));
}

TEST_F(ActivityCounting, ANotFoundReplyFailsOnceAndLeavesTheCountAlone)
{
    server->setReply(dataPath, ScriptedReply::withBody(404, "gone"));
    // With the count at 1, a wrong stop by the loader would show as 0. Starting from 0, it would
    // go unnoticed.
    app.didStartNetworking();
    CountingLoader loader;
    loader.load();
    ASSERT_TRUE(waitUntil([&] { return loader.failures > 0; }));
    EXPECT_EQ(loader.failures, 1);
    // A 404 reply is complete as far as HTTP goes, but it has to reach the failure handler and
    // never the finish handler.
    EXPECT_EQ(loader.finishes, 0);
    EXPECT_EQ(app.networkingCount(), 1);
}

TEST_F(ActivityCounting, ATransferCountsUpWhileReceivingAndDownAtItsEnd)
{
    server->setReply(dataPath, ScriptedReply::withBody(200, QByteArray(4096, 'x')));
    // Another transfer is under way meanwhile.
    app.didStartNetworking();
    CountingLoader loader;
    loader.app = &app;
    loader.load();
    ASSERT_TRUE(waitUntil([&] { return loader.finishes == 1; }));
    // One for the transfer started above and one for this loader; after the finish only the first
    // is left.
    EXPECT_EQ(loader.countDuringData, 2);
    EXPECT_EQ(app.networkingCount(), 1);
    EXPECT_TRUE(kit::Application::sharedApplication()->isNetworkActivityIndicatorVisible());
    EXPECT_FALSE(loader.isLoading());

}

TEST_F(ActivityCounting, ALoaderCountsDownOnlyTheTransferItCountedUp)
{
    // Another transfer runs throughout; whatever this loader does, the
    // indicator stays on for it.
    const struct {
        const char *name;
        ScriptedReply reply;
        // Makes the test stop the loader itself instead of waiting for a failure.
        bool stopBeforeReply;
        // A deliberate stop expects 0 here, because it must not be reported as a failed
        // connection.
        int failures;
    } cases[] = {
        { "dropped before any reply", ScriptedReply::dropped(ScriptedReply::Drop::BeforeReply), false, 1 },
        { "dropped in the middle of a 200", ScriptedReply::dropped(ScriptedReply::Drop::MidBody, QByteArray(8192, 'x')), false, 1 },
        { "stopped before the reply", ScriptedReply { .body = "late", .delayMs = 3000 }, true, 0 },
    };
    // Each round starts at 0, goes to 1 for the other transfer, and must be back at 1 once the
    // loader has ended, whichever way it ended.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->setReply(dataPath, c.reply);
        app.didStartNetworking();
        CountingLoader loader;
        loader.load();
        if (c.stopBeforeReply) {
            // Stopping only after the server has the request makes sure that a transfer is really
            // open. The reply is held back for 3000 ms, so the stop comes first.
            ASSERT_TRUE(waitUntil([&] { return server->requests().size() > 0; }));
            loader.stop();
        } else {
            ASSERT_TRUE(waitUntil([&] { return loader.failures > 0; }));
        }
        EXPECT_EQ(loader.failures, c.failures);
        EXPECT_EQ(app.networkingCount(), 1);
        EXPECT_TRUE(kit::Application::sharedApplication()->isNetworkActivityIndicatorVisible());
        // Ends the unrelated transfer, so the next round does not begin with a count of 1.
        app.didStopNetworking();
        // Old requests would satisfy the wait for a request at once, and the loader could then be
        // stopped before its own had arrived.
        server->clearRequests();
    }

    // Stops of an idle loader, and a second stop, count nothing down.
    app.didStartNetworking();
    CountingLoader idle;
    // This loader never started anything, so neither stop has a transfer to count down and the
    // other one keeps its 1.
    idle.stop();
    idle.stop();
    EXPECT_EQ(app.networkingCount(), 1);
}
