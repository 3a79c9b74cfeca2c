// The line-ups: the squad matched to the line-up by shirt number, the two
// sections (also with no line-up yet), photos fetched lazily, the player card.
#include "league/Player.h"
#include "league/Team.h"
#include "league/teamMemberController.h"
#include "match/matchTeamMembersController.h"
#include "match/matchTeamMembersControllerCell.h"
#include "match/matchTeamMembersControllerDataSource.h"

#include "ui/DeviceDetection.h"
#include "ui/loadingCell.h"

#include "MatchCentreFixture.h"

#include <kit/ui/Font.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <iterator>

#include <ostream>

namespace {

// Drives the line-up screen against the fixture's server, from the squad request to the rows, the
// player's card and the alert on failure. A test fetches or builds a match, hands it to open()
// with one of its teams, and waits for waitLoaded() before it reads player rows. Replies to
// getPlayer are scripted with setTaskFault before the load that should meet them. LineUpRows adds
// a fixed squad, so that texts, frames and photo colours can be compared with known values. The
// bare cell and the static matching of entries to players are tested without a screen.
class LineUpScreen : public MatchCentreFixture {
protected:
    // Creating the controller must not send getPlayer; the push does. With finish false the test
    // gets control in mid push, can look at the loading state, and has to call finishPush()
    // itself.
    void open(const Match &match, const std::shared_ptr<Team> &team, bool finish = true)
    {
        screen = kit::ViewController::create<matchTeamMembersController>(match, team);
        EXPECT_EQ(tasks(QStringLiteral("getPlayer")), 0) << "the squad is asked for when the screen shows";
        startPush(screen);
        table = screen->tableView();
        if (finish)
            finishPush(screen);
    }
    // True means that loading has ended, not that it succeeded: the transport failure test relies
    // on it too. False comes after five seconds.
    bool waitLoaded() { return UIDriver::runUntil([&] { return !screen->isLoading(); }, 5000); }
    // The cast is unchecked, so this is for player rows alone. While the screen loads, row 0 0 is
    // a loadingCell and has to be fetched through driver.cell().
    matchTeamMembersControllerCell *row(int section, int r) const
    {
        return static_cast<matchTeamMembersControllerCell *>(driver.cell(table, { section, r }));
    }

    std::shared_ptr<matchTeamMembersController> screen;
    // Belongs to the screen, which the pointer above keeps alive. Null until open() has run.
    kit::TableView *table { nullptr };
};

TEST_F(LineUpScreen, ShowsStartersAndSubstitutesOfTheSquadInLineUpOrder)
{
    const std::shared_ptr<Match> match = fetchMatch(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(match && match->team1);
    // The push is left unfinished so that the loading row can be read before the squad arrives.
    open(*match, match->team1, false);
    EXPECT_EQ(screen->title(), match->team1->team_name);
    ASSERT_TRUE(screen->isLoading());
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->numberOfRowsInSection(0), 1) << "the loading row, not an empty table";
    finishPush(screen);
    ASSERT_TRUE(waitLoaded());
    // The squad is requested by the id of the team handed to the screen, sent as tid.
    EXPECT_EQ(server->http().requests().first().formValue(QStringLiteral("tid")), match->team1->team_id);

    const QVariantList starters = match->team1squad.value(QStringLiteral("start")).toList();
    ASSERT_EQ(driver.numberOfSections(table), 2);
    EXPECT_EQ(driver.headerTitle(table, 0), text("NSLocalizedStringMainSquad"));
    EXPECT_EQ(driver.headerTitle(table, 1), text("NSLocalizedStringSecondSquad"));
    // Entries without a squad player are left out of the list, so equal sizes also mean that a
    // player was found for each starter.
    ASSERT_EQ(driver.numberOfRows(table, 0), starters.size());
    EXPECT_EQ(driver.numberOfRows(table, 1), match->team1squad.value(QStringLiteral("sub")).toList().size());
    EXPECT_EQ(driver.rowHeight(table, { 0, 0 }), 60);

    // Data source 0 holds the starters and 1 the substitutes. The argument is a row index, not a
    // shirt number: 0 gives the first starter, whatever number he wears.
    const std::shared_ptr<Player> first = screen->dataSourcesArray().at(0)->getPlayerWithNumber(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->number, starters.first().toMap().value(QStringLiteral("number")).toString());
    EXPECT_EQ(row(0, 0)->nameLabel()->text(), first->name);
    EXPECT_EQ(row(0, 0)->positionLabel()->text(), QStringLiteral("%1 (%2)").arg(first->type_name, first->number));
    // Rows are striped by index: even ones grey, odd ones white.
    EXPECT_EQ(row(0, 0)->backgroundView()->backgroundColor(), kit::Color::rgb(245, 245, 245));
    EXPECT_EQ(row(0, 1)->backgroundView()->backgroundColor(), kit::Color::whiteColor());
    EXPECT_EQ(driver.accessory(table, { 0, 0 }), kit::TableViewCell::AccessoryType::DisclosureIndicator);

    // Photos come once the list has settled; until then the placeholder.
    const QImage placeholder = matchTeamMembersControllerDataSource::getPlaceholderImage().toQImage();
    EXPECT_EQ(row(0, 0)->imageView()->image().toQImage(), placeholder);
    ASSERT_TRUE(UIDriver::runUntil([&] { return row(0, 0)->imageView()->image().toQImage() != placeholder; }, 5000));
    EXPECT_TRUE(server->http().requests().last().path.contains("-icon"));
}

// A line-up of two starters and one substitute for the home club, the
// visiting club's line-up another, and a squad in another order than the
// line-up: no two players share a name, a position, a number or a photo.
struct LineUpPlayer {
    const char *id;
    const char *name;
    // Kept as text, because the screen compares shirt numbers as text.
    const char *number;
    const char *position;
    // Goes into the foto field as it stands, while the picture is served under this path plus
    // "-icon". A photo therefore appears only if the screen adds that suffix.
    const char *photo; // the base of the photo's address
    // Differs from player to player, so the colour at the centre of a row's image tells whose
    // photo it is.
    QRgb colour;       // of its photo
};

// The reply order is 3, 12, 7, but the home line-up reads 7, 3 and then 12. A table that followed
// the reply would start with Alder Quint instead of Cale Marsh.
const LineUpPlayer squadPlayers[] = {
    { "p3", "Alder Quint", "3", "Defender", "/photos/quint", qRgb(20, 160, 40) },
    { "p12", "Bram Ostry", "12", "Goalkeeper", "/photos/ostry", qRgb(30, 40, 200) },
    { "p7", "Cale Marsh", "7", "Forward", "/photos/marsh", qRgb(210, 30, 30) },
};

// The rows in place: section, row and the squad player it shows.
struct PlacedRow {
    int section;
    int row;
    // Index into squadPlayers, not a shirt number.
    int player;
};

// Home starters 7 and 3 are squad entries 2 and 0; the substitute 12 is entry 1.
const PlacedRow placedRows[] = { { 0, 0, 2 }, { 0, 1, 0 }, { 1, 0, 1 } };

// Expected geometry for one device. The tops of the two labels, 12 and 35, are the same on both
// devices and stand in the test itself; label heights come from the fonts' line height.
struct LineUpLayout {
    const char *name;
    kit::Device::Profile profile;
    double rowHeight;
    QRectF photo;
    kit::Font nameFont;
    double nameX;
    double nameWidth;
    kit::Font positionFont;
    double positionX;
    double positionWidth;
    // GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of
    // the struct.
    friend void PrintTo(const LineUpLayout &c, std::ostream *os) { *os << c.name; }
};

class LineUpRows : public LineUpScreen, public ::testing::WithParamInterface<LineUpLayout> {
protected:
    // Leaves the device profile to the caller, who has to set it first if the layout matters. It
    // must not call GetParam(), since a plain TEST_F uses it as well.
    void openFixture()
    {
        QJsonArray players;
        for (const LineUpPlayer &p : squadPlayers) {
            players.append(QJsonObject { { QStringLiteral("player_id"), QLatin1String(p.id) }, { QStringLiteral("team_id"), QStringLiteral("3") },
                { QStringLiteral("name"), QLatin1String(p.name) }, { QStringLiteral("number"), QLatin1String(p.number) },
                { QStringLiteral("type_name"), QLatin1String(p.position) }, { QStringLiteral("foto"), QString(server->baseUrl() + QLatin1String(p.photo)) } });
            servePicture(QByteArray(p.photo) + "-icon", p.colour);
        }
        // Kept in a member so that a test can put the same answer back after it has scripted
        // another one.
        squadReply = QJsonDocument(QJsonObject { { QStringLiteral("query"), 1 }, { QStringLiteral("player"), players } }).toJson();
        server->setTaskFault(QStringLiteral("getPlayer"), TaskFault { .body = squadReply });

        // Builds line-up entries that carry nothing but a number, so name, position and photo can
        // come only from the squad reply.
        const auto entries = [](std::initializer_list<const char *> numbers) {
            QVariantList list;
            for (const char *number : numbers)
                list << QVariantMap { { QStringLiteral("number"), QString::fromLatin1(number) } };
            return list;
        };
        Match match = clubsMatch(QStringLiteral("900"));
        // The visiting line-up swaps the roles: 12 starts, 3 and 7 are substitutes. Reading the
        // wrong club's line-up would give one starter and two substitutes instead of two and one.
        match.team1squad = { { QStringLiteral("start"), entries({ "7", "3" }) }, { QStringLiteral("sub"), entries({ "12" }) } };
        match.team2squad = { { QStringLiteral("start"), entries({ "12" }) }, { QStringLiteral("sub"), entries({ "3", "7" }) } };
        open(match, match.team1);
        ASSERT_TRUE(waitLoaded());
    }

    QByteArray squadReply;
};

TEST_P(LineUpRows, EveryRowShowsItsPlayersNamePositionNumberAndPhotoInPlace)
{
    const LineUpLayout &layout = GetParam();
    // The profile comes before the window's resize and the screen's creation, so that both are
    // laid out for the device under test.
    kit::Device::currentDevice().setProfile(layout.profile);
    window.resizeToScreen();
    openFixture();
    EXPECT_EQ(screen->title(), QStringLiteral("Corrowmere"));
    EXPECT_EQ(server->http().requests().first().formValue(QStringLiteral("tid")), QStringLiteral("3"));
    ASSERT_EQ(driver.numberOfSections(table), 2);
    EXPECT_EQ(driver.headerTitle(table, 0), text("NSLocalizedStringMainSquad"));
    EXPECT_EQ(driver.headerTitle(table, 1), text("NSLocalizedStringSecondSquad"));
    EXPECT_EQ(driver.numberOfRows(table, 0), 2);
    EXPECT_EQ(driver.numberOfRows(table, 1), 1);

    const QString placeholder = QStringLiteral("images.bundle/sc-no-player%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina());
    // Two null images would compare equal, and the placeholder check in the loop would then pass
    // with no picture at all.
    ASSERT_FALSE(kit::Image::named(placeholder).isNull());
    for (const PlacedRow &placed : placedRows) {
        // Section and row as one number in failure messages: 10 is the first row of the second
        // section.
        SCOPED_TRACE(placed.section * 10 + placed.row);
        const LineUpPlayer &player = squadPlayers[placed.player];
        matchTeamMembersControllerCell *cell = row(placed.section, placed.row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(driver.rowHeight(table, { placed.section, placed.row }), layout.rowHeight);
        EXPECT_EQ(driver.accessory(table, { placed.section, placed.row }), kit::TableViewCell::AccessoryType::DisclosureIndicator);
        // The stripes start again in each section, so row 1 0 is grey like row 0 0, although it is
        // the third player shown.
        EXPECT_EQ(cell->backgroundView()->backgroundColor(), placed.row % 2 == 0 ? kit::Color::rgb(245, 245, 245) : kit::Color::whiteColor());
        // Has to be read before the wait at the end of the test, which lets the photos arrive.
        EXPECT_EQ(cell->imageView()->image().toQImage(), kit::Image::named(placeholder).toQImage()) << "no photo before the list settles";
        EXPECT_EQ(cell->imageView()->frame(), layout.photo);

        EXPECT_EQ(cell->nameLabel()->text(), QLatin1String(player.name));
        EXPECT_EQ(cell->nameLabel()->textColor(), kit::Color::blackColor());
        EXPECT_EQ(cell->nameLabel()->frame(), QRectF(layout.nameX, 12, layout.nameWidth, layout.nameFont.lineHeight()));
        EXPECT_EQ(cell->nameLabel()->font().pointSize(), layout.nameFont.pointSize());
        EXPECT_TRUE(cell->nameLabel()->font().isBold());

        EXPECT_EQ(cell->positionLabel()->text(), QStringLiteral("%1 (%2)").arg(QLatin1String(player.position), QLatin1String(player.number)));
        EXPECT_EQ(cell->positionLabel()->textColor(), kit::Color::grayColor());
        EXPECT_EQ(cell->positionLabel()->frame(), QRectF(layout.positionX, 35, layout.positionWidth, layout.positionFont.lineHeight()));
        EXPECT_EQ(cell->positionLabel()->font().pointSize(), layout.positionFont.pointSize());
        EXPECT_FALSE(cell->positionLabel()->font().isBold());
    }

    // The photos come once the list has settled, each in its player's row.
    const auto photoColour = [&](const PlacedRow &placed) { return centreColour(row(placed.section, placed.row)->imageView()->image()); };
    // Photos may arrive in any order, so the rows are looked up again on each try until all three
    // match. Two swapped photos would never match, and the wait would fail after five seconds.
    ASSERT_TRUE(UIDriver::runUntil([&] {
        return std::all_of(std::begin(placedRows), std::end(placedRows),
            [&](const PlacedRow &placed) { return photoColour(placed) == squadPlayers[placed.player].colour; });
    }, 5000)) << "row 0 0 shows " << std::hex << photoColour(placedRows[0]);
}

// On both devices the photo is a square as high as the row, and the position label starts one
// point right of the name and is ten narrower: 69 and 210 against 68 and 220 on Phone.
INSTANTIATE_TEST_SUITE_P(Devices, LineUpRows,
    ::testing::Values(LineUpLayout { "Phone", kit::Device::Profile::Phone, 60, { 0, 0, 60, 60 }, kit::Font::boldSystemFont(18), 68, 220,
                          kit::Font::systemFont(15), 69, 210 },
        LineUpLayout { "Tablet", kit::Device::Profile::Tablet, 72, { 0, 0, 72, 72 }, kit::Font::boldSystemFont(20), 80, 668,
            kit::Font::systemFont(18), 81, 658 }),
    [](const auto &info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterised fixture: it runs once, not per device, and GetParam() has no
// value here.
TEST_F(LineUpRows, TheRefreshButtonShowsTheLoadingRowWhichOpensNothingAndLoadsTheSquadAgain)
{
    openFixture();
    ASSERT_EQ(driver.numberOfRows(table, 0), 2);
    // The next squad reply is held back while the loading row shows.
    TaskFault held { .delayMs = 60000 };
    // Limits the hold to a single reply. Its delay of 60 seconds is far beyond the five that
    // waitLoaded() allows, so this reply cannot end the loading state during the checks.
    held.times = 1;
    server->setTaskFault(QStringLiteral("getPlayer"), held);
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    EXPECT_TRUE(screen->isLoading());
    // The count includes the load in openFixture(): that was 1, this refresh is 2, and the one
    // below is 3.
    ASSERT_TRUE(waitForTasks(QStringLiteral("getPlayer"), 2));
    ASSERT_EQ(driver.numberOfSections(table), 1);
    ASSERT_EQ(driver.numberOfRows(table, 0), 1);
    EXPECT_EQ(driver.rowHeight(table, { 0, 0 }), 44);
    EXPECT_TRUE(driver.headerTitle(table, 0).isEmpty());
    // A checked cast instead of row(), because this cell is of another type than the player rows.
    EXPECT_NE(qobject_cast<loadingCell *>(driver.cell(table, { 0, 0 })), nullptr);
    ASSERT_TRUE(driver.tapRow(table, { 0, 0 }));
    // A screen opened by the tap would be on top once the animations are over, so the check below
    // must not come earlier.
    ASSERT_TRUE(UIDriver::waitForAnimations());
    EXPECT_EQ(navigation->topViewController(), screen.get()) << "the loading row opens nothing";

    // Another tap asks again, and the answer brings the sections back.
    server->setTaskFault(QStringLiteral("getPlayer"), TaskFault { .body = squadReply });
    // Tapped while the second request is still held. The wait can end only through the third
    // request, which shows that a refresh works during a load.
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(tasks(QStringLiteral("getPlayer")), 3);
    ASSERT_EQ(driver.numberOfSections(table), 2);
    EXPECT_EQ(row(0, 0)->nameLabel()->text(), QLatin1String(squadPlayers[2].name));
}

// Fills a cell directly, without table or server. An empty number has to drop the brackets as
// well, giving "Midfielder" and not "Midfielder ()".
TEST(LineUpRow, ShowsThePositionWithTheNumberInBracketsOrAloneWithoutOne)
{
    const struct {
        const char *number;
        const char *position;
    } cases[] = { { "10", "Midfielder (10)" }, { "", "Midfielder" } };
    for (const auto &c : cases) {
        matchTeamMembersControllerCell cell(QStringLiteral("Cell"));
        const auto player = VMModelObject::withFieldsDictionary<Player>(QVariantMap { { QStringLiteral("name"), QStringLiteral("Dorran Vell") },
            { QStringLiteral("type_name"), QStringLiteral("Midfielder") }, { QStringLiteral("number"), QString::fromLatin1(c.number) } });
        cell.setCellContent(*player);
        EXPECT_EQ(cell.nameLabel()->text(), QStringLiteral("Dorran Vell")) << c.number;
        EXPECT_EQ(cell.positionLabel()->text(), QLatin1String(c.position)) << c.number;
    }
}

TEST_F(LineUpScreen, AMatchWithoutLineUpYetShowsBothTitlesAndNoRows)
{
    const std::shared_ptr<Match> match = fetchMatch(QString::fromLatin1(SampleSeason::futureMatch));
    ASSERT_TRUE(match && match->team2);
    // Guards the sample data: with starters in it, the counts of zero below would test something
    // else.
    ASSERT_TRUE(match->team2squad.value(QStringLiteral("start")).toList().isEmpty());
    open(*match, match->team2);
    ASSERT_TRUE(waitLoaded());
    // A loaded squad with an empty line-up keeps both titled sections, unlike a failed load, which
    // leaves none.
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
    // Read before the tap, to be compared with the player on the card.
    const std::shared_ptr<Player> substitute = screen->dataSourcesArray().at(1)->getPlayerWithNumber(0);
    ASSERT_TRUE(substitute);
    ASSERT_TRUE(driver.tapRow(table, { 1, 0 }));
    ASSERT_TRUE(UIDriver::runUntil([&] { return dynamic_cast<teamMemberController *>(navigation->topViewController()); }, 5000));
    // Compares pointers: the card has to show the very object from the list, not an equal copy.
    // The static cast relies on the wait above having seen this type on top.
    EXPECT_EQ(static_cast<teamMemberController *>(navigation->topViewController())->player(), substitute);
}

TEST_F(LineUpScreen, ATransportFailureAlertsAndLeavesTheTableEmpty)
{
    const std::shared_ptr<Match> match = fetchMatch(QString::fromLatin1(SampleSeason::liveMatch));
    ASSERT_TRUE(match);
    // Set before open(), because the push already sends the request.
    server->setTaskFault(QStringLiteral("getPlayer"), TaskFault { .status = 500 });
    open(*match, match->team1);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(alertMessage(), text("UIAlertViewBodyConnectionFailedError"));
    // No sections at all, so neither the loading row nor the two titles remain.
    EXPECT_EQ(driver.numberOfSections(table), 0);
}

// Sets just the two fields the matching tests need: the number to match by and the id to recognise
// the result.
std::shared_ptr<Player> player(const char *id, const char *number)
{
    return VMModelObject::withFieldsDictionary<Player>(
        QVariantMap { { QStringLiteral("player_id"), QString::fromLatin1(id) }, { QStringLiteral("number"), QString::fromLatin1(number) } });
}

struct MatchingCase {
    const char *name;
    // Shirt numbers in line-up order. An empty string and a null one are different cases here.
    QStringList entries;
    // Ids of the expected players, in order and with repeats.
    QStringList ids;
    friend void PrintTo(const MatchingCase &c, std::ostream *os) { *os << c.name; }
};

// Needs no server or window, because playersForEntries() is static and works on the lists it is
// given.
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
    // Comparing whole lists checks order, repeats and omissions at once.
    EXPECT_EQ(ids, GetParam().ids);
}

// Player b stands before c in the squad, so entry 7 gives b. Of "9", "009" and "09" only the last
// equals the text "09" of player d. An empty entry finds nobody although the coach's number is
// empty too, so equal text is not enough when both are empty.
INSTANTIATE_TEST_SUITE_P(Entries, LineUpMatching,
    ::testing::Values(MatchingCase { "InEntryOrder", { "7", "1" }, { "b", "a" } },
        MatchingCase { "SharedNumberGivesTheFirst", { "7" }, { "b" } },
        MatchingCase { "LeadingZeroIsNoMatch", { "9", "009", "09" }, { "d" } },
        MatchingCase { "UnknownNumberIsLeftOut", { "1", "42" }, { "a" } },
        MatchingCase { "RepeatedEntryRepeatsThePlayer", { "1", "1" }, { "a", "a" } },
        MatchingCase { "EmptyOrMissingNumberMatchesNobody", { QStringLiteral(""), QString(), QStringLiteral("1") }, { "a" } }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
