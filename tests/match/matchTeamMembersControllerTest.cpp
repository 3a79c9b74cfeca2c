// The line-ups: the squad matched to the line-up by shirt number, the two
// sections (also with no line-up yet), photos fetched lazily, the player card.
#include "league/Player.h"
#include "league/Team.h"
#include "league/teamMemberController.h"
#include "match/matchTeamMembersController.h"
#include "match/matchTeamMembersControllerCell.h"
#include "match/matchTeamMembersControllerDataSource.h"

#include "MatchCentreFixture.h"

#include <ostream>

namespace {

class LineUpScreen : public MatchCentreFixture {
protected:
    void open(const Match &match, const std::shared_ptr<Team> &team, bool finish = true)
    {
        screen = kit::ViewController::create<matchTeamMembersController>(match, team);
        EXPECT_EQ(tasks(QStringLiteral("getPlayer")), 0) << "the squad is asked for when the screen shows";
        startPush(screen);
        table = screen->tableView();
        if (finish)
            finishPush(screen);
    }
    bool waitLoaded() { return UIDriver::runUntil([&] { return !screen->isLoading(); }, 5000); }
    matchTeamMembersControllerCell *row(int section, int r) const
    {
        return static_cast<matchTeamMembersControllerCell *>(driver.cell(table, { section, r }));
    }

    std::shared_ptr<matchTeamMembersController> screen;
    kit::TableView *table { nullptr };
};

TEST_F(LineUpScreen, ShowsStartersAndSubstitutesOfTheSquadInLineUpOrder)
{
    const std::shared_ptr<Match> match = fetchMatch(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(match && match->team1);
    open(*match, match->team1, false);
    EXPECT_EQ(screen->title(), match->team1->team_name);
    ASSERT_TRUE(screen->isLoading());
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->numberOfRowsInSection(0), 1) << "the loading row, not an empty table";
    finishPush(screen);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(server->http().requests().first().formValue(QStringLiteral("tid")), match->team1->team_id);

    const QVariantList starters = match->team1squad.value(QStringLiteral("start")).toList();
    ASSERT_EQ(driver.numberOfSections(table), 2);
    EXPECT_EQ(driver.headerTitle(table, 0), text("NSLocalizedStringMainSquad"));
    EXPECT_EQ(driver.headerTitle(table, 1), text("NSLocalizedStringSecondSquad"));
    ASSERT_EQ(driver.numberOfRows(table, 0), starters.size());
    EXPECT_EQ(driver.numberOfRows(table, 1), match->team1squad.value(QStringLiteral("sub")).toList().size());
    EXPECT_EQ(driver.rowHeight(table, { 0, 0 }), 60);

    const std::shared_ptr<Player> first = screen->dataSourcesArray().at(0)->getPlayerWithNumber(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->number, starters.first().toMap().value(QStringLiteral("number")).toString());
    EXPECT_EQ(row(0, 0)->nameLabel()->text(), first->name);
    EXPECT_EQ(row(0, 0)->positionLabel()->text(), QStringLiteral("%1 (%2)").arg(first->type_name, first->number));
    EXPECT_EQ(row(0, 0)->backgroundView()->backgroundColor(), kit::Color::rgb(245, 245, 245));
    EXPECT_EQ(row(0, 1)->backgroundView()->backgroundColor(), kit::Color::whiteColor());
    EXPECT_EQ(driver.accessory(table, { 0, 0 }), kit::TableViewCell::AccessoryType::DisclosureIndicator);

    // Photos come once the list has settled; until then the placeholder.
    const QImage placeholder = matchTeamMembersControllerDataSource::getPlaceholderImage().toQImage();
    EXPECT_EQ(row(0, 0)->imageView()->image().toQImage(), placeholder);
    ASSERT_TRUE(UIDriver::runUntil([&] { return row(0, 0)->imageView()->image().toQImage() != placeholder; }, 5000));
    EXPECT_TRUE(server->http().requests().last().path.contains("-icon"));
}

TEST_F(LineUpScreen, AMatchWithoutLineUpYetShowsBothTitlesAndNoRows)
{
    const std::shared_ptr<Match> match = fetchMatch(QString::fromLatin1(SampleSeason::futureMatch));
    ASSERT_TRUE(match && match->team2);
    ASSERT_TRUE(match->team2squad.value(QStringLiteral("start")).toList().isEmpty());
    open(*match, match->team2);
    ASSERT_TRUE(waitLoaded());
    ASSERT_EQ(driver.numberOfSections(table), 2);
    EXPECT_EQ(driver.headerTitle(table, 0), text("NSLocalizedStringMainSquad"));
    EXPECT_EQ(driver.headerTitle(table, 1), text("NSLocalizedStringSecondSquad"));
    EXPECT_EQ(driver.numberOfRows(table, 0), 0);
    EXPECT_EQ(driver.numberOfRows(table, 1), 0);
}

TEST_F(LineUpScreen, TappingAPlayerOpensHisCard)
{
    const std::shared_ptr<Match> match = fetchMatch(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(match && match->team2);
    open(*match, match->team2);
    ASSERT_TRUE(waitLoaded());
    const std::shared_ptr<Player> substitute = screen->dataSourcesArray().at(1)->getPlayerWithNumber(0);
    ASSERT_TRUE(substitute);
    ASSERT_TRUE(driver.tapRow(table, { 1, 0 }));
    ASSERT_TRUE(UIDriver::runUntil([&] { return dynamic_cast<teamMemberController *>(navigation->topViewController()); }, 5000));
    EXPECT_EQ(static_cast<teamMemberController *>(navigation->topViewController())->player(), substitute);
}

TEST_F(LineUpScreen, ATransportFailureAlertsAndLeavesTheTableEmpty)
{
    const std::shared_ptr<Match> match = fetchMatch(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(match);
    server->setTaskFault(QStringLiteral("getPlayer"), TaskFault { .status = 500 });
    open(*match, match->team1);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(alertMessage(), text("UIAlertViewBodyConnectionFailedError"));
    EXPECT_EQ(driver.numberOfSections(table), 0);
}

std::shared_ptr<Player> player(const char *id, const char *number)
{
    return VMModelObject::withFieldsDictionary<Player>(
        QVariantMap { { QStringLiteral("player_id"), QString::fromLatin1(id) }, { QStringLiteral("number"), QString::fromLatin1(number) } });
}

struct MatchingCase {
    const char *name;
    QStringList entries;
    QStringList ids;
    friend void PrintTo(const MatchingCase &c, std::ostream *os) { *os << c.name; }
};

class LineUpMatching : public ::testing::TestWithParam<MatchingCase> { };

TEST_P(LineUpMatching, TakesTheFirstSquadPlayerWhoseNumberEqualsTheEntryAsText)
{
    // Two players share number 7; one wears "09"; the coach wears none.
    const QList<std::shared_ptr<Player>> squad { player("coach", ""), player("a", "1"), player("b", "7"), player("c", "7"), player("d", "09") };
    QVariantList entries;
    // A null number stands for an entry without the key.
    for (const QString &number : GetParam().entries)
        entries << (number.isNull() ? QVariantMap {} : QVariantMap { { QStringLiteral("number"), number } });
    QStringList ids;
    for (const auto &found : matchTeamMembersController::playersForEntries(entries, squad))
        ids << found->player_id;
    EXPECT_EQ(ids, GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(Entries, LineUpMatching,
    ::testing::Values(MatchingCase { "InEntryOrder", { "7", "1" }, { "b", "a" } },
        MatchingCase { "SharedNumberGivesTheFirst", { "7" }, { "b" } },
        MatchingCase { "LeadingZeroIsNoMatch", { "9", "009", "09" }, { "d" } },
        MatchingCase { "UnknownNumberIsLeftOut", { "1", "42" }, { "a" } },
        MatchingCase { "RepeatedEntryRepeatsThePlayer", { "1", "1" }, { "a", "a" } },
        MatchingCase { "EmptyOrMissingNumberMatchesNobody", { QStringLiteral(""), QString(), QStringLiteral("1") }, { "a" } }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
