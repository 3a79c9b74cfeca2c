// The account's update and list loaders: the code each reply becomes, what
// they send, and round trips against the sample server.
#include "AccountTestSupport.h"
#include "account/countryLoader.h"
#include "account/getUserLoader.h"
#include "account/languageLoader.h"
#include "account/resetPasswordLoader.h"
#include "account/updatePushLoader.h"
#include "account/updateUserLoader.h"

#include "app/KaldoAppDelegate.h"
#include "support/KaldoServerFixture.h"
#include "support/ServerFixture.h"

#include <kit/foundation/DeviceIdentifier.h>

#include <gtest/gtest.h>

#include <functional>

using namespace AccountTest;

namespace {

// Wraps a body as a successful JSON reply, so the cases differ in their content and not in status
// or type.
ScriptedReply json(const QByteArray &body)
{
    return ScriptedReply::withBody(200, body, "application/json");
}

// One reply to one loader's request, and the one callback it must give.
struct OutcomeCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char *name;
    std::function<void(RecordingDelegate &)> send;
    // An empty reply stands for a failed transfer: the test then answers 404 instead of JSON.
    QByteArray reply;
    // The callback's text as RecordingDelegate writes it, with the code after a colon, such as
    // "userUpdateFail:-2".
    const char *event;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const OutcomeCase &c, std::ostream *os) { *os << c.name; }

// Each send makes its own loader and keeps it until the case ends.
std::vector<std::shared_ptr<JSONResponseConnectionLoader>> loaders;

// Turns a call on one kind of loader into a function that needs just a delegate, so cases for
// different loaders fit in one table. The loader type is given explicitly and the call's type is
// deduced.
template <class Loader, class Call>
std::function<void(RecordingDelegate &)> sending(Call call)
{
    return [call](RecordingDelegate &delegate) {
        auto loader = std::make_shared<Loader>(&delegate);
        call(*loader);
        // The reply arrives after this function has returned, so the shared list must hold the
        // loader; as a local alone it would be destroyed before its callback.
        loaders.push_back(loader);
    };
}

// The replies are scripted, so the field names and values sent here do not decide the outcome.
const auto updateUser = sending<updateUserLoader>([](updateUserLoader &l) { l.updateUser(QStringLiteral("town"), QStringLiteral("x")); });
const auto resetPassword = sending<resetPasswordLoader>([](resetPasswordLoader &l) { l.resetPassword(); });
const auto updatePush = sending<updatePushLoader>([](updatePushLoader &l) { l.updatePushTeam(QStringLiteral("goal"), QStringLiteral("enabled")); });
const auto loadCountries = sending<countryLoader>([](countryLoader &l) { l.loadCountries(); });
const auto loadLanguages = sending<languageLoader>([](languageLoader &l) { l.loadLanguages(); });

// Runs one case with a scripted server and a fresh delegate. The loaders list is global and would
// outlive the fixture.
class AccountLoaderOutcome : public ::testing::TestWithParam<OutcomeCase> {
protected:
    // TearDown runs before the members are destroyed, so the loaders go while the delegate they
    // point to still exists.
    void TearDown() override { loaders.clear(); }
    ServerFixture server;
    KaldoAppDelegate app;
    RecordingDelegate delegate;
};

} // namespace

TEST_P(AccountLoaderOutcome, ReportsItsCode)
{
    server->setReply(dataPath, GetParam().reply.isEmpty() ? ScriptedReply::withBody(404, "") : json(GetParam().reply));
    GetParam().send(delegate);
    ASSERT_TRUE(delegate.waitForEvents());
    // Compares the whole list, so an extra callback recorded by then fails the case as well as a
    // wrong one.
    EXPECT_EQ(delegate.events, QStringList { QString::fromLatin1(GetParam().event) });
}

// The codes follow a pattern: 1 for a failed transfer, 0 for a missing or zero auth where the
// loader checks it, -1 for other refusals. The update loader passes -2 and -4 through, but -3
// becomes -1; the push loader turns -2 into -1 too. Reset ignores auth, and the lists report a
// zero query as -1 though auth is absent. Numbers sent as text count like numbers, so "-4" gives
// -4.
INSTANTIATE_TEST_SUITE_P(Replies, AccountLoaderOutcome,
    ::testing::Values(OutcomeCase { "UpdateAccepted", updateUser, R"({"auth":1,"query":1})", "userUpdated" },
        OutcomeCase { "UpdateQueryOneAuthMissing", updateUser, R"({"query":1})", "userUpdateFail:0" },
        OutcomeCase { "UpdateAuthZero", updateUser, R"({"auth":0,"query":-2})", "userUpdateFail:0" },
        OutcomeCase { "UpdateRefusedData", updateUser, R"({"auth":1,"query":-2})", "userUpdateFail:-2" },
        OutcomeCase { "UpdateClubTooSoonAsText", updateUser, R"({"auth":"1","query":"-4"})", "userUpdateFail:-4" },
        OutcomeCase { "UpdateOtherRefusal", updateUser, R"({"auth":1,"query":-3})", "userUpdateFail:-1" },
        OutcomeCase { "UpdateQueryMissing", updateUser, R"({"auth":1})", "userUpdateFail:-1" },
        OutcomeCase { "UpdateTransport", updateUser, "", "userUpdateFail:1" },
        OutcomeCase { "ResetQueryText", resetPassword, R"({"query":"1"})", "passwordDidReset" },
        OutcomeCase { "ResetIgnoresAuth", resetPassword, R"({"auth":0,"query":1})", "passwordDidReset" },
        OutcomeCase { "ResetQueryMissing", resetPassword, R"({"auth":1})", "passwordResetDidFail:-1" },
        OutcomeCase { "ResetTransport", resetPassword, "", "passwordResetDidFail:1" },
        OutcomeCase { "PushAccepted", updatePush, R"({"auth":1,"query":1})", "pushDidUpdated" },
        OutcomeCase { "PushAuthZeroQueryOne", updatePush, R"({"auth":0,"query":1})", "pushUpdateDidFail:0" },
        OutcomeCase { "PushRefused", updatePush, R"({"auth":1,"query":-2})", "pushUpdateDidFail:-1" },
        OutcomeCase { "PushTransport", updatePush, "", "pushUpdateDidFail:1" },
        OutcomeCase { "CountriesRefused", loadCountries, R"({"query":0})", "countriesLoadingFail:-1" },
        OutcomeCase { "CountriesTransport", loadCountries, "", "countriesLoadingFail:1" },
        OutcomeCase { "LanguagesRefused", loadLanguages, R"({"query":0,"language":[]})", "languagesLoadingFail:-1" },
        OutcomeCase { "LanguagesTransport", loadLanguages, "", "languagesLoadingFail:1" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(updateUserLoader, SendsFieldAndValueWholeWhateverTheyHold)
{
    ServerFixture server;
    KaldoAppDelegate app;
    RecordingDelegate delegate;
    updateUserLoader loader { &delegate };
    server->setReply(dataPath, json(R"({"auth":1,"query":1})"));

    // Each special character would damage an unescaped form: & would end the value, = would
    // suggest another field, + would be read as a space, and %26 would decode to &. The umlaut
    // checks the encoding of text beyond ASCII.
    const QString value = QStringLiteral("a&value=b + c%26 Südmark");
    loader.updateUser(QStringLiteral("town"), value);
    ASSERT_TRUE(delegate.waitForEvents());
    ASSERT_EQ(server->requestCount(), 1);
    const RecordedRequest request = server->requests().first();
    EXPECT_EQ(request.method, QByteArray("POST"));
    // Checks the raw bytes for the order of the fields and the leading &, which the decoded
    // lookups below cannot show.
    EXPECT_TRUE(request.body.startsWith("&task=updateUser&field=town&value="));
    EXPECT_EQ(request.formValue(QStringLiteral("value")), value);
    EXPECT_EQ(request.formValue(QStringLiteral("field")), QStringLiteral("town"));
    // The identifier depends on the machine, so its presence is checked and not its value.
    EXPECT_TRUE(request.hasFormField(QStringLiteral("udid")));
}

TEST(countryAndLanguageLoaders, DeliverTheSampleListsInServerOrder)
{
    KaldoServerFixture server;
    KaldoAppDelegate app;
    RecordingDelegate delegate;
    countryLoader countries { &delegate };
    languageLoader languages { &delegate };
    countries.loadCountries();
    languages.loadLanguages();
    // Both loaders run at the same time and share the delegate, so the test waits for two events
    // and does not depend on which list comes first.
    ASSERT_TRUE(delegate.waitForEvents(2));

    // The size is asserted before first and last are used, as these need a list that is not empty.
    ASSERT_EQ(delegate.countries.size(), 6);
    EXPECT_EQ(delegate.countries.first()->country_name, QStringLiteral("Northmarch"));
    EXPECT_EQ(delegate.countries.first()->country_code, QStringLiteral("NM"));
    EXPECT_EQ(delegate.countries.last()->country_name, QStringLiteral("Südmark"));
    ASSERT_EQ(delegate.languages.size(), 4);
    EXPECT_EQ(delegate.languages.at(1)->lang_code(), QStringLiteral("de"));
    EXPECT_EQ(delegate.languages.at(1)->lang_id(), QStringLiteral("2"));
}

// Edits each field, the push settings and then resets, reading the record
// back from the server after each change.
TEST(accountLoaders, RoundTripWithTheSampleAccount)
{
    KaldoServerFixture server;
    KaldoAppDelegate app;
    // The account on the server and the item stored on the device get the same password.
    addSampleAccountForThisDevice(server);
    setStoredPassword(QString::fromLatin1(samplePassword));
    RecordingDelegate delegate;
    updateUserLoader update { &delegate };
    updatePushLoader push { &delegate };
    getUserLoader get { &delegate };
    resetPasswordLoader reset { &delegate };

    // The values include &, +, spaces and an umlaut, so they also test the escaping on the way to
    // the server and back.
    const QList<QPair<QString, QString>> changes {
        { QStringLiteral("username"), QStringLiteral("Quay & Stand") },
        { QStringLiteral("phone"), QStringLiteral("+00 202 555 0101") },
        { QStringLiteral("email"), QStringLiteral("quay@example.test") },
        { QStringLiteral("town"), QStringLiteral("Südhafen") },
        { QStringLiteral("country_id"), QStringLiteral("6") },
    };
    for (const auto &[field, value] : changes) {
        // Without clearing, waitForEvents would return at once on the previous event and the check
        // would read the old result.
        delegate.events.clear();
        update.updateUser(field, value);
        ASSERT_TRUE(delegate.waitForEvents()) << qPrintable(field);
        EXPECT_EQ(delegate.events.first(), QStringLiteral("userUpdated")) << qPrintable(field);
    }
    delegate.events.clear();
    update.updateUser(QStringLiteral("email"), QStringLiteral("not an address"));
    ASSERT_TRUE(delegate.waitForEvents());
    EXPECT_EQ(delegate.events.first(), QStringLiteral("userUpdateFail:-2"));

    delegate.events.clear();
    push.updatePushTeam(QStringLiteral("yellow"), QStringLiteral("enabled"));
    ASSERT_TRUE(delegate.waitForEvents());
    EXPECT_EQ(delegate.events.first(), QStringLiteral("pushDidUpdated"));

    delegate.events.clear();
    // A single load after all the edits brings back everything that was changed.
    get.loadUser();
    ASSERT_TRUE(delegate.waitForEvents());
    ASSERT_EQ(delegate.events.first(), QStringLiteral("userDidLoad"));
    // Refers to the record held by the delegate, so it stays valid as long as no other load
    // replaces delegate.user.
    const User &user = *delegate.user;
    EXPECT_EQ(user.username, QStringLiteral("Quay & Stand"));
    EXPECT_EQ(user.phone, QStringLiteral("+00 202 555 0101"));
    EXPECT_EQ(user.email, QStringLiteral("quay@example.test"));
    EXPECT_EQ(user.town, QStringLiteral("Südhafen"));
    EXPECT_EQ(user.country_id, QStringLiteral("6"));
    // The test sent just the id "6"; the name belonging to it comes from the server.
    EXPECT_EQ(user.country_name, QStringLiteral("Südmark"));
    EXPECT_TRUE(user.pushSettings->isEnabled(QStringLiteral("yellow")));

    delegate.events.clear();
    reset.resetPassword();
    ASSERT_TRUE(delegate.waitForEvents());
    EXPECT_EQ(delegate.events.first(), QStringLiteral("passwordDidReset"));
    // A reset removes the whole account of this device from the server, not just its password.
    EXPECT_FALSE(server->accounts().contains(kit::DeviceIdentifier::identifier()));
    // The secure store is not part of this test's objects, so the password is removed by hand for
    // the tests that follow.
    setStoredPassword(std::nullopt);
}
