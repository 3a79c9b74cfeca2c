// What every league loader shares: the exact task it sends, one request at a
// time, and the failure codes it reports.
#include "LeagueLoaderTest.h"

#include "league/calendarLoader.h"
#include "league/teamMembersLoader.h"
#include "league/teamRanksLoader.h"
#include "league/teamsLoader.h"
#include "net/LoaderFailureCode.h"

#include "support/QtPrinters.h"

#include <functional>

namespace {

using Start = std::function<std::unique_ptr<JSONResponseConnectionLoader>(LoaderDelegate *)>;

// Builds the Start function of a case: when called, it creates an L with the given delegate, lets
// load start one request on it and hands the loader back to the caller. L cannot be deduced from
// the argument, so each row names it; the generic lambda in the row then receives the concrete
// loader type.
template <class L, class Load>
Start starting(Load load)
{
    return [load](LoaderDelegate *delegate) {
        auto loader = std::make_unique<L>(delegate);
        load(*loader);
        return loader;
    };
}

// One way of starting a load. The task is the key under which a test plants a fault on the server,
// while body is the complete form text the request must carry, so the two have to name the same
// task.
struct LoadCase {
    const char *name;
    const char *task;
    Start start;
    const char *body;
};

// Each name becomes part of a GoogleTest test name, so it must be unique and hold only letters,
// digits or underscores. The bodies are compared as whole text, which also fixes the order of the
// parameters: loadPlayer with "201" and "2" must send pid, bio, stats and then tid.
const LoadCase loads[] = {
    { "Ranks", "getTeam", starting<teamRanksLoader>([](auto &l) { l.loadRanks(); }), "&task=getTeam&rank=1" },
    { "Teams", "getTeam", starting<teamsLoader>([](auto &l) { l.loadTeams(); }), "&task=getTeam" },
    { "Team", "getTeam", starting<teamsLoader>([](auto &l) { l.loadTeam(QStringLiteral("3")); }), "&task=getTeam&id=3" },
    { "Week", "getFixtures", starting<calendarLoader>([](auto &l) { l.loadCalendar(23); }), "&task=getFixtures&week=23" },
    { "ClubFixtures", "getFixtures", starting<calendarLoader>([](auto &l) { l.loadCalendarForTeam(QStringLiteral("5")); }),
        "&task=getFixtures&tid=5" },
    { "OneMatch", "getFixtures", starting<calendarLoader>([](auto &l) { l.loadMatch(QStringLiteral("10101")); }), "&task=getFixtures&id=10101" },
    { "Squad", "getPlayer", starting<teamMembersLoader>([](auto &l) { l.loadTeamPlayers(QStringLiteral("2")); }), "&task=getPlayer&tid=2" },
    { "OnePlayer", "getPlayer", starting<teamMembersLoader>([](auto &l) { l.loadPlayer(QStringLiteral("201"), QStringLiteral("2")); }),
        "&task=getPlayer&pid=201&bio=1&stats=1&tid=2" },
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of LoadCase. It makes a failing test print the case name.
void PrintTo(const LoadCase &load, std::ostream *out)
{
    *out << load.name;
}

// The parameter is added in a subclass because LeagueLoaderTest itself also serves plain TEST_F
// tests further down.
class LeagueLoaders : public LeagueLoaderTest, public ::testing::WithParamInterface<LoadCase> { };

} // namespace

TEST_P(LeagueLoaders, SendTheirTaskAndDeliverTheSampleSeason)
{
    // The returned loader is kept until the end of the test, since isLoading() is asked of it
    // after the callbacks.
    const auto loader = GetParam().start(&delegate);
    ASSERT_TRUE(waitForCallbacks());
    const RecordedRequest request = server->http().requests().last();
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, QByteArray("/app/football/tavrin.php/"));
    EXPECT_EQ(lastTaskBody(), QString::fromLatin1(GetParam().body));
    EXPECT_TRUE(request.hasFormField(QStringLiteral("udid")));
    EXPECT_EQ(delegate.failures, QList<int>());
    EXPECT_EQ(delegate.successes, 1);
    // Summing the four lists lets one test serve loaders that deliver different kinds of record.
    // It proves that something arrived, not which list received it.
    const qsizetype delivered = delegate.positions.size() + delegate.teams.size() + delegate.days.size() + delegate.players.size();
    EXPECT_GT(delivered, 0);
    EXPECT_FALSE(loader->isLoading());
}

INSTANTIATE_TEST_SUITE_P(Tasks, LeagueLoaders, ::testing::ValuesIn(loads), [](const auto &info) { return std::string(info.param.name); });

namespace {

// One faulty reply and the code it must lead to. A status of nullopt leaves the fault's status
// unset, so such a case differs from a normal reply through its body.
struct FailureCase {
    const char *name;
    std::optional<int> status;
    const char *body;
    int code;
};

// The 404 row carries a body with query 1, so the status alone must make it fail. A reply that is
// a list instead of an object counts as a transport failure, whereas an object whose query is 0,
// "-2" or absent counts as a failed query.
const FailureCase failures[] = {
    { "NotFound", 404, "{\"query\":1}", LoaderFailureCode::Transport },
    { "EmptyBody", std::nullopt, "", LoaderFailureCode::Transport },
    { "TopLevelList", std::nullopt, "[{\"query\":1}]", LoaderFailureCode::Transport },
    { "QueryZero", std::nullopt, "{\"query\":0,\"team\":[],\"fixtures\":[],\"player\":[]}", LoaderFailureCode::QueryFailed },
    { "QueryMinusTwoText", std::nullopt, "{\"query\":\"-2\"}", LoaderFailureCode::QueryFailed },
    { "QueryMissing", std::nullopt, "{\"team\":[{\"team_id\":\"1\"}]}", LoaderFailureCode::QueryFailed },
};

void PrintTo(const FailureCase &failure, std::ostream *out)
{
    *out << failure.name;
}

class LeagueLoaderFailures : public LeagueLoaderTest, public ::testing::WithParamInterface<std::tuple<LoadCase, FailureCase>> { };

} // namespace

// Runs for each pair of load and failure: 8 loads times 6 failures give 48 tests.
TEST_P(LeagueLoaderFailures, ReportTheirCodeOnceAndNothingElse)
{
    const auto &[load, failure] = GetParam();
    TaskFault fault;
    fault.status = failure.status;
    fault.body = QByteArray(failure.body);
    // The fault must be in place before the load starts, because start() sends the request at
    // once.
    server->setTaskFault(QString::fromLatin1(load.task), fault);
    const auto loader = load.start(&delegate);
    ASSERT_TRUE(waitForCallbacks());
    // Comparing the whole list checks the code and the count together: a second report would make
    // the list longer and fail here.
    EXPECT_EQ(delegate.failures, QList<int> { failure.code });
    EXPECT_EQ(delegate.successes, 0);
}

// The names are joined without a separator, as in RanksNotFound. The first one is turned into a
// std::string because two char pointers cannot be added.
INSTANTIATE_TEST_SUITE_P(Replies, LeagueLoaderFailures, ::testing::Combine(::testing::ValuesIn(loads), ::testing::ValuesIn(failures)),
    [](const auto &info) { return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name; });

TEST_F(LeagueLoaderTest, ANewLoadSupersedesTheRunningOneSoOnlyTheNewestReplyArrives)
{
    // Both replies are held back alike; the first would arrive first, had
    // the second request not stopped it.
    TaskFault slow;
    // The delay keeps the request for week 1 unanswered while the next line of calls starts week
    // 2.
    slow.delayMs = 300;
    server->setTaskFault(QStringLiteral("getFixtures"), slow);
    calendarLoader loader(&delegate);
    loader.loadCalendar(1);
    loader.loadCalendar(2);
    ASSERT_TRUE(waitForCallbacks());
    ASSERT_EQ(delegate.callbacks(), 1);
    ASSERT_FALSE(delegate.days.isEmpty());
    // The week inside the delivered match tells which reply got through; a count of one callback
    // alone would not.
    EXPECT_EQ(delegate.days.first()->matchWithNumber(0)->match_week, 2);
    EXPECT_FALSE(loader.isLoading());
}

TEST_F(LeagueLoaderTest, ADelegateThatAnswersOnlyTheSuccessHearsNothingOfAFailure)
{
    // Overrides the success callback alone, so a failure ends in whatever the base class does by
    // default.
    struct OnlySuccess : teamRanksLoaderDelegate {
        int loads { 0 };
        void teamRanksDidLoad(const QList<std::shared_ptr<teamsRankPosition>> &) override { ++loads; }
    } onlySuccess;
    server->setTaskFault(QStringLiteral("getTeam"), TaskFault { .status = 500, .body = QByteArray() });
    teamRanksLoader loader(&onlySuccess);
    loader.loadRanks();
    // A failure that nobody records gives no callback to wait for, so the test polls isLoading()
    // for up to five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loader.isLoading(); }, 5000));
    EXPECT_EQ(onlySuccess.loads, 0);

    // A loader whose owner went away reports to nobody.
    teamsLoader orphan(&delegate);
    orphan.setDelegate(nullptr);
    orphan.loadTeams();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !orphan.isLoading(); }, 5000));
    // The shared delegate was given to orphan alone and removed before its load, so a callback
    // counted here could only have come from orphan.
    EXPECT_EQ(delegate.callbacks(), 0);
}

