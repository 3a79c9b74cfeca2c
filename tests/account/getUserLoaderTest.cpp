// The sign-in loader: what each getUser reply becomes, and a real sign-in
// against the sample server.
#include "AccountTestSupport.h"
#include "account/getUserLoader.h"
#include "league/Team.h"

#include "app/KaldoAppDelegate.h"
#include "support/KaldoServerFixture.h"
#include "support/ServerFixture.h"

#include <gtest/gtest.h>

using namespace AccountTest;

namespace {

struct ReplyCase {
    const char *name;
    ScriptedReply reply;
    const char *event;
};
void PrintTo(const ReplyCase &c, std::ostream *os) { *os << c.name; }

class getUserLoaderReply : public ::testing::TestWithParam<ReplyCase> {
protected:
    ServerFixture server;
    KaldoAppDelegate app;
    RecordingDelegate delegate;
    getUserLoader loader { &delegate };
};

const QByteArray fullUser = R"({"user_id":"17","username":"Harbour Fan","phone":"+00 1","email":"h@example.test",
    "country_name":"Northmarch","country_code":"NM","country_id":"1","town":"Arnsholm","lang":"en",
    "lang_code":"en","lang_name":"English","lang_id":"1","team_set_time":"1704067200",
    "push_team":{"active":"enabled","goal":"enabled","penalty":"disabled"}})";

ScriptedReply json(const QByteArray &body)
{
    return ScriptedReply::withBody(200, body, "application/json");
}

} // namespace

TEST_P(getUserLoaderReply, ReportsExactlyOneOutcome)
{
    server->setReply(dataPath, GetParam().reply);
    loader.loadUser();
    ASSERT_TRUE(delegate.waitForEvents());
    EXPECT_FALSE(loader.isLoading());
    EXPECT_EQ(delegate.events, QStringList { QString::fromLatin1(GetParam().event) });
}

INSTANTIATE_TEST_SUITE_P(Replies, getUserLoaderReply,
    ::testing::Values(ReplyCase { "Accepted", json(R"({"auth":1,"query":1,"user":[)" + fullUser + "]}"), "userDidLoad" },
        // query is not examined for the sign-in
        ReplyCase { "AcceptedWithQueryZero", json(R"({"auth":"1","query":0,"user":[)" + fullUser + "]}"), "userDidLoad" },
        ReplyCase { "RefusedWithFullRecord", json(R"({"auth":0,"query":1,"user":[)" + fullUser + "]}"), "userLoadingFail:0" },
        ReplyCase { "AuthMissing", json(R"({"query":1,"user":[)" + fullUser + "]}"), "userLoadingFail:0" },
        // Accepted but without a usable record: a refusal, never an empty user.
        ReplyCase { "AcceptedEmptyUserList", json(R"({"auth":1,"query":1,"user":[]})"), "userLoadingFail:-1" },
        ReplyCase { "AcceptedNoUserKey", json(R"({"auth":1,"query":1})"), "userLoadingFail:-1" },
        ReplyCase { "AcceptedUserIsText", json(R"({"auth":1,"user":"17"})"), "userLoadingFail:-1" },
        ReplyCase { "AcceptedUserElementNotObject", json(R"({"auth":1,"user":["17"]})"), "userLoadingFail:-1" },
        ReplyCase { "AcceptedUserElementEmpty", json(R"({"auth":1,"user":[{}]})"), "userLoadingFail:-1" },
        ReplyCase { "ServerError", ScriptedReply::withBody(500, ""), "userLoadingFail:1" },
        ReplyCase { "NotJson", json("<html>"), "userLoadingFail:1" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(getUserLoader, BuildsTheRecordAndAlwaysGivesItPushSettings)
{
    ServerFixture server;
    KaldoAppDelegate app;
    RecordingDelegate delegate;
    getUserLoader loader { &delegate };

    server->setReply(dataPath, json(R"({"auth":1,"user":[)" + fullUser + R"(,{"user_id":"99"}]})"));
    loader.loadUser();
    ASSERT_TRUE(delegate.waitForEvents());
    ASSERT_TRUE(delegate.user);
    const User &user = *delegate.user;
    EXPECT_EQ(user.user_id, QStringLiteral("17"));
    EXPECT_EQ(user.username, QStringLiteral("Harbour Fan"));
    EXPECT_EQ(user.country_code, QStringLiteral("NM"));
    EXPECT_EQ(user.team_set_time, QStringLiteral("1704067200"));
    EXPECT_EQ(user.lang_name, QStringLiteral("English"));
    ASSERT_TRUE(user.pushSettings);
    EXPECT_TRUE(user.pushSettings->isEnabled(QStringLiteral("active")));
    EXPECT_TRUE(user.pushSettings->isEnabled(QStringLiteral("goal")));
    EXPECT_FALSE(user.pushSettings->isEnabled(QStringLiteral("penalty")));
    // Missing from the reply: reads as off.
    EXPECT_FALSE(user.pushSettings->isEnabled(QStringLiteral("red")));
    EXPECT_TRUE(user.pushSettings->red.isNull());

    // Without push_team the user still gets an empty record.
    delegate.events.clear();
    server->setReply(dataPath, json(R"({"auth":1,"user":[{"user_id":"18"}]})"));
    loader.loadUser();
    ASSERT_TRUE(delegate.waitForEvents());
    ASSERT_TRUE(delegate.user->pushSettings);
    EXPECT_FALSE(delegate.user->pushSettings->isEnabled(QStringLiteral("active")));
}

TEST(getUserLoader, SignsInToTheSampleServerOnlyWithTheAccountsPassword)
{
    KaldoServerFixture server;
    KaldoAppDelegate app;
    addSampleAccountForThisDevice(server);
    server->accounts().setSignUpOnFirstSignIn(false);
    RecordingDelegate delegate;
    getUserLoader loader { &delegate };

    setStoredPassword(QStringLiteral("wrong-one"));
    loader.loadUser();
    ASSERT_TRUE(delegate.waitForEvents(1));
    setStoredPassword(QString::fromLatin1(samplePassword));
    loader.loadUser();
    ASSERT_TRUE(delegate.waitForEvents(2));
    setStoredPassword(std::nullopt);

    EXPECT_EQ(delegate.events, (QStringList { QStringLiteral("userLoadingFail:0"), QStringLiteral("userDidLoad") }));
    ASSERT_TRUE(delegate.user);
    EXPECT_EQ(delegate.user->username, QStringLiteral("Harbour Fan"));
    EXPECT_EQ(delegate.user->country_name, QStringLiteral("Northmarch"));
    ASSERT_TRUE(delegate.user->team);
    EXPECT_EQ(delegate.user->team->team_id, QStringLiteral("1"));
    ASSERT_TRUE(delegate.user->pushSettings->team);
    EXPECT_EQ(delegate.user->pushSettings->team->team_id, QStringLiteral("1"));
    ASSERT_TRUE(delegate.user->pushSettings);
    EXPECT_TRUE(delegate.user->pushSettings->isEnabled(QStringLiteral("match_full_time")));
    EXPECT_FALSE(delegate.user->pushSettings->isEnabled(QStringLiteral("yellow")));
}

// The favourite club and the followed club: a record, or none for the null club.
TEST(getUserLoader, NestedClubsBecomeClubRecordsOrNone)
{
    ServerFixture server;
    KaldoAppDelegate app;
    RecordingDelegate delegate;
    getUserLoader loader { &delegate };
    struct Case {
        QByteArray team;
        QString expected;
    };
    const QList<Case> cases {
        { R"("team":{"team_id":"7","team_name":"Fenmoor"},)", QStringLiteral("7") },
        { R"("team":{"team_id":"100","team_name":"none"},)", QString() },
        { R"("team":{"team_id":"","team_name":"none"},)", QString() },
        { R"("team":{"team_name":"none"},)", QString() },
        { "", QString() },
    };
    for (const Case &c : cases) {
        delegate.events.clear();
        const QByteArray club = c.team.isEmpty() ? QByteArray() : c.team.chopped(1);
        server->setReply(dataPath, json(R"({"auth":1,"user":[{"user_id":"1",)" + c.team + R"("push_team":{"active":"enabled")"
            + (club.isEmpty() ? QByteArray() : "," + club) + "}}]}"));
        loader.loadUser();
        ASSERT_TRUE(delegate.waitForEvents()) << c.team.constData();
        ASSERT_EQ(delegate.events.first(), QStringLiteral("userDidLoad")) << c.team.constData();
        const User &user = *delegate.user;
        EXPECT_EQ(user.team ? user.team->team_id : QString(), c.expected) << c.team.constData();
        EXPECT_EQ(user.pushSettings->team ? user.pushSettings->team->team_id : QString(), c.expected) << c.team.constData();
        EXPECT_FALSE(user.fieldsDictionary().isEmpty());
    }
}
