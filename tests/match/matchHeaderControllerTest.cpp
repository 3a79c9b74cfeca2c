// The screens under a match's band (live events, commentary, statistics)
// after a refresh: a failed request keeps the rows of the earlier success
// under the band, a match reply without a match day leaves the band and the
// match card alone, and a tap acts only on the rows on screen (the match
// reply comes first and ends the loading, but the table still shows the
// loading row until the list's own reply has replaced it).
#include "league/calendarMatchEntryView.h"
#include "league/teamMemberController.h"
#include "match/liveScoreController.h"
#include "match/liveScoreControllerCell.h"
#include "match/matchCommentsController.h"
#include "match/matchCommentsControllerCell.h"
#include "match/matchInformationDidUpdate.h"
#include "match/matchStatistics.h"
#include "match/matchStatisticsCell.h"
#include "ui/loadingCell.h"

#include "MatchCentreFixture.h"
#include "support/LogCapture.h"

#include <functional>
#include <ostream>

namespace {

// One screen as test data. make returns the base class, so a single test body can drive the three
// screens, while shown hides which cell class a row has.
struct HeaderScreenCase {
    const char *name;
    const char *task; // the screen's own request
    // The screen's own request shares its task with the match reload.
    bool sharesTheMatchTask;
    std::function<std::shared_ptr<matchHeaderController>(const Match &)> make;
    // What a row shows, its texts joined.
    std::function<QString(kit::TableViewCell *)> shown;
    // GoogleTest finds this friend through argument-dependent lookup and prints the case by name;
    // without it a failure would show the raw bytes of the struct.
    friend void PrintTo(const HeaderScreenCase &c, std::ostream *os) { *os << c.name; }
};

const HeaderScreenCase headerScreens[] = {
    { "LiveEvents", "getLiveScore", false, [](const Match &match) { return kit::ViewController::create<liveScoreController>(match); },
        [](kit::TableViewCell *cell) {
            // The cast is unchecked, so shown may only be given rows of this screen's own list.
            // The loading row has another class, which is why the tests read rows after
            // waitLoaded().
            auto *row = static_cast<liveScoreControllerCell *>(cell);
            return QStringList { row->minuteLabel()->text(), row->textLabel()->text(), row->detailTextLabel()->text() }.join(QLatin1Char('|'));
        } },
    { "Commentary", "getLiveScoreText", false, [](const Match &match) { return kit::ViewController::create<matchCommentsController>(match); },
        [](kit::TableViewCell *cell) {
            auto *row = static_cast<matchCommentsControllerCell *>(cell);
            return QStringList { row->minuteLabel()->text(), row->textLabel()->text() }.join(QLatin1Char('|'));
        } },
    { "Statistics", "getFixtures", true, [](const Match &match) { return kit::ViewController::create<matchStatistics>(match); },
        [](kit::TableViewCell *cell) {
            auto *row = static_cast<matchStatisticsCell *>(cell);
            return QStringList { row->left()->text(), row->middle()->text(), row->right()->text() }.join(QLatin1Char('|'));
        } },
};

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within a suite. Returning std::string also lets a caller append a C string with +.
std::string headerScreenName(const HeaderScreenCase &c)
{
    return c.name;
}

class HeaderScreen : public MatchCentreFixture {
protected:
    void TearDown() override
    {
        // The observer's lambda captures this and writes to posted, so it is taken out before the
        // rest of the fixture is torn down. TearDown also runs when an ASSERT has ended the test
        // early.
        kit::NotificationCenter::defaultCenter().removeObserver(this);
        MatchCentreFixture::TearDown();
    }
    // The ASSERT macros return from the function they stand in, so this helper has to return void
    // and hands its results over through the members.
    void open(const HeaderScreenCase &c)
    {
        // The complete match is fetched, not just its identifier, so the screen is made with the
        // data of a real record.
        const std::shared_ptr<Match> match = fetchMatch(QString::fromLatin1(SampleSeason::liveMatch));
        ASSERT_TRUE(match);
        screen = c.make(*match);
        push(screen);
        table = screen->tableView();
        ASSERT_TRUE(waitLoaded());
        // Registered after the first load has been waited for, so posted collects what the
        // refreshes send. The tests that count its entries rely on this order.
        kit::NotificationCenter::defaultCenter().addObserver(this, NSNotificationMatchInformationDidUpdate,
            [this](const kit::Notification &notification) { posted.append(matchFromNotification(notification)); });
    }
    bool waitLoaded() { return waitForOwnReply(*screen); }
    QStringList rows(const HeaderScreenCase &c) const
    {
        QStringList texts;
        for (int r = 0; r < driver.numberOfRows(table, 0); ++r)
            texts << c.shown(driver.cell(table, { 0, r }));
        return texts;
    }
    // The texts come in a fixed order, with the first club's abbreviation at index 0, where the
    // match reply test checks that the band was filled at all.
    QStringList band() const
    {
        const calendarMatchEntryView *view = screen->matchView();
        return { view->team1abbr()->text(), view->team2abbr()->text(), view->score()->text(), view->date()->text(), view->stadium()->text() };
    }

    std::shared_ptr<matchHeaderController> screen;
    kit::TableView *table { nullptr };
    // Matches in the order of their notifications. An entry may be null if the notification gave
    // no match, so a test checks it before reading it.
    QList<std::shared_ptr<Match>> posted;
};

struct RefreshFailureCase {
    HeaderScreenCase screen;
    FailureCase failure;
    friend void PrintTo(const RefreshFailureCase &c, std::ostream *os) { *os << c.screen.name << c.failure.name; }
};

// The parameter type is added here and not in HeaderScreen, so two suites with different
// parameters can share the same helpers.
class HeaderScreenRefreshFailure : public HeaderScreen, public ::testing::WithParamInterface<RefreshFailureCase> { };

TEST_P(HeaderScreenRefreshFailure, KeepsTheRowsOfTheEarlierSuccessUnderTheBand)
{
    const RefreshFailureCase &c = GetParam();
    open(c.screen);
    // Taken while the server still answers normally. The list must not be empty, since two empty
    // lists would compare equal and prove nothing about kept rows.
    const QStringList before = rows(c.screen);
    ASSERT_FALSE(before.isEmpty());
    ASSERT_FALSE(before.first().isEmpty());

    // Set only after open(), so the first load succeeds and just the refresh fails. For Statistics
    // this also hits the match reload, which uses the same task.
    server->setTaskFault(QString::fromLatin1(c.screen.task), c.failure.fault);
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    EXPECT_TRUE(screen->isLoading());
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(driver.visibleAlert() != nullptr, c.failure.alert);
    EXPECT_EQ(rows(c.screen), before);
    // The header must still be the band, not an empty-state view put in its place as after a
    // failed first load.
    EXPECT_EQ(table->tableHeaderView(), screen->matchView());
    EXPECT_TRUE(table->isScrollEnabled());
}

// Crosses the three screens with two failures, giving six cases. Transport is an HTTP 500 and
// expects an alert; Refused is a readable reply with query 0 and expects none.
std::vector<RefreshFailureCase> refreshFailureCases()
{
    std::vector<RefreshFailureCase> cases;
    for (const HeaderScreenCase &screen : headerScreens) {
        for (const FailureCase &failure : { FailureCase { "Transport", TaskFault { .status = 500 }, true },
                 FailureCase { "Refused", TaskFault { .body = QByteArrayLiteral("{\"query\":0}") }, false } })
            cases.push_back({ screen, failure });
    }
    return cases;
}

// The two names are joined, for example LiveEvents and Transport to LiveEventsTransport, which
// keeps the six names distinct.
INSTANTIATE_TEST_SUITE_P(Screens, HeaderScreenRefreshFailure, ::testing::ValuesIn(refreshFailureCases()),
    [](const auto &info) { return headerScreenName(info.param.screen) + info.param.failure.name; });

class HeaderScreenMatchReply : public HeaderScreen, public ::testing::WithParamInterface<HeaderScreenCase> { };

TEST_P(HeaderScreenMatchReply, WithoutAMatchDayChangesNeitherTheBandNorTheCardAndALaterOneDoes)
{
    const HeaderScreenCase &c = GetParam();
    open(c);
    const QStringList bandBefore = band();
    ASSERT_FALSE(bandBefore.at(0).isEmpty());

    // Has to exist before the tap, because the replies are counted from the log lines captured
    // after it.
    LogCapture log;
    // The note is a marker: its text turns up in the log when this body arrives, so the test can
    // tell that a reply without a match day really came in.
    const QByteArray noDay = QByteArrayLiteral(R"({"query":1,"fixtures":[],"note":"no match day"})");
    server->setTaskFault(QStringLiteral("getFixtures"), TaskFault { .body = noDay });
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // Both replies are in: the screen's own and the match's (the same body
    // when they share the task).
    const int noDayReplies = c.sharesTheMatchTask ? 2 : 1;
    // The end of loading is not enough, as it may come before the second reply. Statistics waits
    // for two marked lines, since both its requests get this body; the other screens wait for one.
    ASSERT_TRUE(UIDriver::runUntil([&] { return !screen->isLoading() && log.linesContaining(QStringLiteral("no match day")).size() >= noDayReplies; }, 5000));
    EXPECT_EQ(band(), bandBefore);
    EXPECT_TRUE(posted.isEmpty());

    // Ten minutes on, a reply with the match moves the band and reaches the card.
    server->clearTaskFault(QStringLiteral("getFixtures"));
    // The server clock counts seconds, so this is 600. Without the step the match could look the
    // same as before, and the check that the band changed would have nothing to see.
    server->clock().advance(10 * 60);
    // Fetched after the clock has moved, so its minutes are the value the refreshed band should
    // show in its date label.
    const std::shared_ptr<Match> now = fetchMatch(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(now);
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(UIDriver::runUntil([&] { return !posted.isEmpty(); }, 5000));
    // The refresh without a match day must have posted nothing, so the one entry belongs to this
    // second refresh.
    ASSERT_EQ(posted.size(), 1);
    ASSERT_TRUE(posted.first());
    EXPECT_EQ(posted.first()->match_id, QString::fromLatin1(SampleSeason::liveMatch));
    EXPECT_EQ(screen->matchView()->date()->text(), now->minutes);
    EXPECT_NE(band(), bandBefore);
    EXPECT_EQ(screen->match().match_id, QString::fromLatin1(SampleSeason::liveMatch));
}

INSTANTIATE_TEST_SUITE_P(Screens, HeaderScreenMatchReply, ::testing::ValuesIn(headerScreens),
    [](const auto &info) { return headerScreenName(info.param); });


// One club event whose player has an identifier: a tap opens his card.
// The keys of both lists are there, each screen reads its own.
const QByteArray clubEvent = R"({"query":1,"match":[
 {"minutes":"12'","side":"1","event_alias":"yellow_card","event_text":"Booked","comentary":"Booked for a late tackle.",
  "player":{"player_id":"306","team_id":"3","name":"Gideon Nettleby"},"team":{"team_id":"3","team_alias":"corrowmere"}}]})";

// Covers just the two lists whose rows can open a player card; the statistics rows do nothing when
// tapped.
struct RefreshCase {
    const char *name;
    const char *listTask;
    std::function<std::shared_ptr<matchHeaderController>(const Match &)> make;
    friend void PrintTo(const RefreshCase &c, std::ostream *os) { *os << c.name; }
};

class RefreshedList : public MatchCentreFixture, public ::testing::WithParamInterface<RefreshCase> {
protected:
    void TearDown() override
    {
        kit::NotificationCenter::defaultCenter().removeObserver(this);
        MatchCentreFixture::TearDown();
    }
    // The dynamic_cast gives null for another kind of controller and also for a null pointer, so
    // both count as no card on top.
    bool playerCardOnTop() const { return dynamic_cast<teamMemberController *>(navigation->topViewController()) != nullptr; }
};

TEST_P(RefreshedList, TheLoadingRowOpensNothingUntilTheListReplyReplacedIt)
{
    const QString listTask = QString::fromLatin1(GetParam().listTask);
    // Put in place before the screen is made, so that even its first list request gets the single
    // known event.
    server->setTaskFault(listTask, TaskFault { .body = clubEvent });
    Match match;
    match.match_id = QString::fromLatin1(SampleSeason::liveMatch);
    const std::shared_ptr<matchHeaderController> screen = GetParam().make(match);
    push(screen);
    kit::TableView *table = screen->tableView();
    // Two conditions, because they end separately: the match reply can end the loading while the
    // loading row still waits for the list.
    ASSERT_TRUE(UIDriver::runUntil([&] { return !screen->isLoading() && !screen->showsLoadingRow(); }, 5000));

    // The event row opens the player card.
    ASSERT_TRUE(driver.tapRow(table, { 0, 0 }));
    ASSERT_TRUE(UIDriver::runUntil([&] { return playerCardOnTop(); }, 5000));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    ASSERT_TRUE(driver.tapBackButton(navigation.get()));
    ASSERT_TRUE(UIDriver::runUntil([&] { return navigation->topViewController() == screen.get(); }, 5000));
    ASSERT_TRUE(UIDriver::waitForAnimations());

    // Refresh: the list's reply is held back, the match's comes first.
    server->setTaskFault(listTask, TaskFault { .body = clubEvent, .delayMs = 5000 });
    bool matchReloaded = false;
    kit::NotificationCenter::defaultCenter().addObserver(
        this, NSNotificationMatchInformationDidUpdate, [&](const kit::Notification &) { matchReloaded = true; });
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(UIDriver::runUntil([&] { return matchReloaded; }, 5000));
    EXPECT_FALSE(screen->isLoading()) << "the match reply ends the loading";
    // A precondition of what follows: if the list had already arrived, the tap would hit a real
    // event and the test would say nothing about the loading row.
    ASSERT_TRUE(screen->showsLoadingRow()) << "the list reply came before the match reply";
    ASSERT_EQ(driver.numberOfRows(table, 0), 1);
    ASSERT_NE(driver.cell(table, { 0, 0 }), nullptr);
    EXPECT_EQ(driver.cell(table, { 0, 0 })->reuseIdentifier(), loadingCell::reuseIdentifierText());

    // The same index path as the event row tapped earlier. A screen that looked up row 0 in its
    // kept events would push the player card here.
    ASSERT_TRUE(driver.tapRow(table, { 0, 0 }));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    EXPECT_EQ(navigation->topViewController(), screen.get()) << "the loading row opened an event of the earlier list";

    // Once the list's reply is in, its row opens the card again.
    ASSERT_TRUE(UIDriver::runUntil([&] { return !screen->showsLoadingRow(); }, 10000));
    ASSERT_TRUE(driver.tapRow(table, { 0, 0 }));
    EXPECT_TRUE(UIDriver::runUntil([&] { return playerCardOnTop(); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(Screens, RefreshedList,
    ::testing::Values(RefreshCase { "LiveEvents", "getLiveScore",
                          [](const Match &match) { return kit::ViewController::create<liveScoreController>(match); } },
        RefreshCase { "Commentary", "getLiveScoreText",
            [](const Match &match) { return kit::ViewController::create<matchCommentsController>(match); } }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
