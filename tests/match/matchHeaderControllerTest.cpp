// What the live events and the commentary share from their base screen:
// after a refresh a tap acts only on the rows on screen. The match reply
// comes first and ends the loading, but the table still shows the loading
// row until the list's own reply has replaced it.
#include "league/teamMemberController.h"
#include "match/liveScoreController.h"
#include "match/matchCommentsController.h"
#include "match/matchInformationDidUpdate.h"
#include "ui/loadingCell.h"

#include "MatchCentreFixture.h"

#include <functional>

namespace {

// One club event whose player has an identifier: a tap opens his card.
// The keys of both lists are there, each screen reads its own.
const QByteArray clubEvent = R"({"query":1,"match":[
 {"minutes":"12'","side":"1","event_alias":"yellow_card","event_text":"Booked","comentary":"Booked for a late tackle.",
  "player":{"player_id":"306","team_id":"3","name":"Gideon Nettleby"},"team":{"team_id":"3","team_alias":"corrowmere"}}]})";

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
    bool playerCardOnTop() const { return dynamic_cast<teamMemberController *>(navigation->topViewController()) != nullptr; }
};

TEST_P(RefreshedList, TheLoadingRowOpensNothingUntilTheListReplyReplacedIt)
{
    const QString listTask = QString::fromLatin1(GetParam().listTask);
    server->setTaskFault(listTask, TaskFault { .body = clubEvent });
    Match match;
    match.match_id = QString::fromLatin1(SampleSeason::liveMatch);
    const std::shared_ptr<matchHeaderController> screen = GetParam().make(match);
    push(screen);
    kit::TableView *table = screen->tableView();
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
    ASSERT_TRUE(screen->showsLoadingRow()) << "the list reply came before the match reply";
    ASSERT_EQ(driver.numberOfRows(table, 0), 1);
    ASSERT_NE(driver.cell(table, { 0, 0 }), nullptr);
    EXPECT_EQ(driver.cell(table, { 0, 0 })->reuseIdentifier(), loadingCell::reuseIdentifierText());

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
