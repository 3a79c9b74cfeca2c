#include "app/KaldoAppDelegate.h"
#include "app/mainController.h"
#include "league/Team.h"
#include "league/teamCalendarController.h"
#include "league/teamsRankController.h"
#include "league/teamsRankControllerCell.h"
#include "league/teamsRankEntryView.h"
#include "ui/loadingCell.h"

#include "support/KaldoServerFixture.h"
#include "support/QtPrinters.h"
#include "support/UIDriver.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Application.h>
#include <kit/ui/Device.h>
#include <kit/ui/Font.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TabBarController.h>
#include <kit/ui/TableView.h>
#include <kit/ui/Window.h>

#include <gtest/gtest.h>

using kit::InterfaceOrientation;
using Profile = kit::Device::Profile;

namespace {

// Six clubs whose ranks do not follow the order of the reply: 1, 2, "01", 4, none and 3. The first
// one alone has a full name and points, which the tests of those columns read.
const QByteArray sixRanks = R"({"query":1,"team":[
    {"team_id":"1","team_alias":"arnsholm","team_name":"Arnsholm","name_full":"Arnsholm Rovers","rank":"1","fix_pts":"50"},
    {"team_id":"2","team_alias":"brennock","team_name":"Brennock","rank":"2"},
    {"team_id":"3","team_alias":"corrowmere","team_name":"Corrowmere","rank":"01"},
    {"team_id":"4","team_alias":"durnhallow","team_name":"Durnhallow","rank":"4"},
    {"team_id":"5","team_alias":"elderwick","team_name":"Elderwick"},
    {"team_id":"6","team_alias":"fenmoor","team_name":"Fenmoor","rank":"3"}]})";

// The league table as a person meets it: the app's tab shell on the sample
// server, read and tapped through the UI driver.
class LeagueTable : public ::testing::Test {
protected:
    // The profile comes first because the screens are built for the device that is current. Any
    // server fault must be in place before this call, since showing the window starts the first
    // load.
    void start(Profile profile)
    {
        kit::Device::currentDevice().setProfile(profile);
        shell = kit::ViewController::create<mainController>();
        window = std::make_unique<kit::Window>();
        window->setRootViewController(shell->tabBarController());
        window->makeKeyAndVisible();
        driver = std::make_unique<UIDriver>(window.get());
    }
    // Goes from the user inward: the driver works on the window, and the window shows the shell's
    // controller. Resetting an empty pointer does nothing, so a test may call this itself between
    // two starts and have it run again at the end.
    void TearDown() override
    {
        driver.reset();
        window.reset();
        shell.reset();
        kit::Application::sharedApplication()->setInterfaceOrientation(InterfaceOrientation::Portrait);
        kit::Device::currentDevice().setProfile(Profile::Phone);
    }
    // Fixes the answer to getTeam by task name, whatever other fields the request has. It stays in
    // force for later requests until another fault replaces it or it is cleared.
    void replyWith(const QByteArray &body, int delayMs = 0)
    {
        TaskFault fault;
        fault.body = body;
        fault.delayMs = delayMs;
        server->setTaskFault(QStringLiteral("getTeam"), fault);
    }

    kit::NavigationController *stack() const
    {
        return qobject_cast<kit::NavigationController *>(shell->tabBarController()->viewControllers().front().get());
    }
    // Takes the first controller of the stack, not the top one, so it still finds the table after
    // a club's fixtures have been pushed.
    teamsRankController *screen() const { return qobject_cast<teamsRankController *>(stack()->viewControllers().front().get()); }
    kit::TableView *table() const { return screen()->tableView(); }
    int rows() const { return driver->numberOfRows(table(), 0); }
    // The loading row counts as a row, so waiting for one club would end too early without the
    // isLoading() check. The same check makes it wait for a reload that brings back as many rows
    // as before.
    bool waitForRows(int count) const
    {
        return UIDriver::runUntil([&] { return !screen()->isLoading() && rows() == count; }, 5000);
    }
    // Null when the row is not a club's, as with the loading row, because the cast to the club
    // cell fails.
    teamsRankEntryView *row(int index) const
    {
        auto *cell = qobject_cast<teamsRankControllerCell *>(driver->cell(table(), kit::IndexPath::forRow(index, 0)));
        return cell ? cell->view() : nullptr;
    }
    // The table's requests; the shell's other tabs send their own.
    QList<RecordedRequest> tableRequests()
    {
        QList<RecordedRequest> requests;
        // The rank field tells the table's request from a plain getTeam for the list of clubs or
        // for a single club.
        for (const RecordedRequest &request : server->http().requests()) {
            if (request.formValue(QStringLiteral("task")) == QStringLiteral("getTeam") && request.hasFormField(QStringLiteral("rank")))
                requests << request;
        }
        return requests;
    }
    teamsRankEntryView *header() const { return qobject_cast<teamsRankEntryView *>(table()->headerViewForSection(0)); }

    // Members are destroyed in reverse order, so the server and the app object declared here
    // outlive the shell, window and driver that follow.
    KaldoServerFixture server;
    KaldoAppDelegate app;
    std::shared_ptr<mainController> shell;
    std::unique_ptr<kit::Window> window;
    std::unique_ptr<UIDriver> driver;
};

// Runs a test once per device profile, with the profile as its parameter.
class LeagueTableOnDevice : public LeagueTable, public ::testing::WithParamInterface<Profile> { };

QString deviceName(const ::testing::TestParamInfo<Profile> &info)
{
    return info.param == Profile::Tablet ? QStringLiteral("Tablet") : QStringLiteral("Phone");
}

} // namespace

TEST_P(LeagueTableOnDevice, OpensOnTheFirstTabWithTheLoadingRowThenTheTwelveClubs)
{
    const bool pad = GetParam() == Profile::Tablet;
    // The reply is held back so the loading state can be seen.
    TaskFault slow;
    slow.delayMs = 300;
    server->setTaskFault(QStringLiteral("getTeam"), slow);
    start(GetParam());
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(shell->tabBarController()->selectedIndex(), 0);
    EXPECT_EQ(screen()->title(), kit::Strings::localized(QStringLiteral("UIViewControllerTitleRanks")));
    // Waits for the single loading row instead of checking at once, since the table may need a
    // turn of the event loop to show it.
    ASSERT_TRUE(UIDriver::runUntil([&] { return rows() == 1; }));
    EXPECT_TRUE(screen()->isLoading());
    EXPECT_NE(qobject_cast<loadingCell *>(driver->cell(table(), kit::IndexPath::forRow(0, 0))), nullptr);
    EXPECT_EQ(driver->rowHeight(table(), kit::IndexPath::forRow(0, 0)), pad ? 45 : 23);
    // The column header is already there while the clubs are still loading.
    ASSERT_NE(header(), nullptr);
    EXPECT_EQ(header()->team()->text(), kit::Strings::localized(QStringLiteral("NSLocalizedStringTableTeam")));

    ASSERT_TRUE(waitForRows(12));
    ASSERT_EQ(tableRequests().size(), 1);
    // Compares the beginning alone, which leaves the value after "udid=" open.
    EXPECT_TRUE(tableRequests().first().body.startsWith("&task=getTeam&rank=1&udid="));
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        teamsRankEntryView *line = row(i);
        ASSERT_NE(line, nullptr);
        // The sample server's clubs arrive in table order, so position and row number run together
        // from 1 to 12.
        EXPECT_EQ(line->rk()->text(), QString::number(i + 1));
        EXPECT_FALSE(line->team()->text().isEmpty());
        EXPECT_FALSE(line->Pts()->text().isEmpty());
        EXPECT_FALSE(line->emblem()->image().isNull());
        EXPECT_EQ(line->emblem()->image().size(), pad ? QSizeF(40, 40) : QSizeF(20, 20));
    }
    EXPECT_EQ(driver->rowHeight(table(), kit::IndexPath::forRow(0, 0)), pad ? 45 : 23);
    EXPECT_EQ(driver->headerHeight(table(), 0), pad ? 45 : 23);
}

// Two clubs whose every field differs from every other, so a column showing
// another field, or the other club's, shows.
const QByteArray twoDistinctRanks = R"({"query":1,"team":[
    {"team_id":"1","team_alias":"arnsholm","team_name":"Arnsholm","name_full":"Arnsholm Rovers","rank":"4",
     "fix_pl":"11","fix_w":"12","fix_d":"13","fix_l":"14","fix_gs":"15","fix_ga":"16","fix_pts":"17"},
    {"team_id":"2","team_alias":"brennock","team_name":"Brennock","name_full":"Brennock United","rank":"5",
     "fix_pl":"21","fix_w":"22","fix_d":"23","fix_l":"24","fix_gs":"25","fix_ga":"26","fix_pts":"27"}]})";

TEST_P(LeagueTableOnDevice, EveryColumnOfTheRowsAndTheHeaderShowsItsOwnTextInItsPlaceAndLooks)
{
    const bool pad = GetParam() == Profile::Tablet;
    const double figureSize = pad ? 15 : 13;
    const double teamSize = pad ? 18 : 15;
    const double height = pad ? 44 : 22;
    const double figureWidth = pad ? 44 : 23;
    replyWith(twoDistinctRanks, 300);
    start(GetParam());
    // The loading row knows the row height, so its spinner sits in the middle.
    ASSERT_TRUE(UIDriver::runUntil([&] { return rows() == 1; }));
    auto *loading = qobject_cast<loadingCell *>(driver->cell(table(), kit::IndexPath::forRow(0, 0)));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->height(), pad ? 45 : 23);
    ASSERT_TRUE(waitForRows(2));

    const struct {
        const char *club;
        QString name, alias;
        QStringList texts; // rk, team, then the seven figures
    } clubs[] = {
        { "first", pad ? QStringLiteral("Arnsholm Rovers") : QStringLiteral("Arnsholm"), QStringLiteral("arnsholm"),
          { "4", "", "11", "12", "13", "14", "15", "16", "17" } },
        { "second", pad ? QStringLiteral("Brennock United") : QStringLiteral("Brennock"), QStringLiteral("brennock"),
          { "5", "", "21", "22", "23", "24", "25", "26", "27" } },
    };
    const QString postfix = pad ? QStringLiteral("@1x") : QString();
    const double width = table()->frame().width();
    // Figures alternate shaded and white, starting shaded, like the position.
    const kit::Color shaded = kit::Color::rgb(240, 240, 240);
    const kit::Color backgrounds[] = { shaded, shaded, kit::Color::whiteColor(), shaded, kit::Color::whiteColor(), shaded, kit::Color::whiteColor(), shaded };
    const auto expectColumns = [&](teamsRankEntryView *line) {
        EXPECT_EQ(line->rk()->frame(), QRectF(0, 0, pad ? 44 : 23, height));
        EXPECT_EQ(line->emblem()->frame(), pad ? QRectF(46, 2, 40, 40) : QRectF(25, 1, 20, 20));
        EXPECT_EQ(line->team()->frame(), pad ? QRectF(94, 0, width - 442, 44) : QRectF(46, 0, 112, 22));
        const QList<kit::Label *> figures = line->labelsArray().mid(2);
        ASSERT_EQ(figures.size(), 7);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(figures[i]->frame(), QRectF(line->team()->frame().right() + figureWidth * i, 0, figureWidth, height)) << i;
            EXPECT_EQ(figures[i]->textAlignment(), kit::TextAlignment::Center) << i;
            EXPECT_EQ(figures[i]->backgroundColor(), backgrounds[i + 1]) << i;
        }
        EXPECT_EQ(line->rk()->textAlignment(), kit::TextAlignment::Center);
        EXPECT_EQ(line->rk()->backgroundColor(), backgrounds[0]);
        EXPECT_EQ(line->backgroundColor(), kit::Color::whiteColor());
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(clubs[i].club);
        teamsRankEntryView *line = row(i);
        ASSERT_NE(line, nullptr);
        line->layoutIfNeeded();
        QStringList texts = clubs[i].texts;
        texts[1] = clubs[i].name;
        QStringList shown;
        for (kit::Label *label : line->labelsArray())
            shown << label->text();
        EXPECT_EQ(shown, texts);
        EXPECT_EQ(line->frame(), QRectF(0, 0, width, height));
        expectColumns(line);
        // Positions 4 and 5 are regular, in the row's own sizes.
        EXPECT_EQ(line->team()->font(), kit::Font::systemFont(teamSize));
        for (kit::Label *label : line->labelsArray()) {
            if (label != line->team()) {
                EXPECT_EQ(label->font(), kit::Font::systemFont(figureSize));
            }
        }
        const kit::Image emblem = kit::Image::named(QStringLiteral("soccer.bundle/team-icon/%1-icon%2.png").arg(clubs[i].alias, postfix));
        ASSERT_FALSE(emblem.isNull());
        EXPECT_EQ(line->emblem()->image().toQImage(), emblem.toQImage());
    }

    // The header: the column names in bold one point smaller, no emblem.
    teamsRankEntryView *names = header();
    ASSERT_NE(names, nullptr);
    names->layoutIfNeeded();
    const char *keys[] = { "NSLocalizedStringTableRK", "NSLocalizedStringTableTeam", "NSLocalizedStringTablePL", "NSLocalizedStringTableW",
                           "NSLocalizedStringTableD", "NSLocalizedStringTableL", "NSLocalizedStringTableGS", "NSLocalizedStringTableGA",
                           "NSLocalizedStringTablePts" };
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(keys[i]);
        kit::Label *label = names->labelsArray().at(i);
        EXPECT_EQ(label->text(), kit::Strings::localized(QString::fromLatin1(keys[i])));
        EXPECT_EQ(label->font(), kit::Font::boldSystemFont((i == 1 ? teamSize : figureSize) - 1));
    }
    EXPECT_TRUE(names->emblem()->image().isNull());
    EXPECT_EQ(names->frame().size(), QSizeF(width, pad ? 45 : 23));
    expectColumns(names);
}

// The lambda turns the QString into the std::string that GoogleTest needs for the names of the
// test instances.
INSTANTIATE_TEST_SUITE_P(Devices, LeagueTableOnDevice, ::testing::Values(Profile::Phone, Profile::Tablet),
    [](const auto &info) { return deviceName(info).toStdString(); });

TEST_F(LeagueTable, TheClubColumnShowsTheShortNameOnThePhoneAndTheFullNameOnTheTablet)
{
    replyWith(sixRanks);
    for (const auto &[profile, name] : { std::pair { Profile::Phone, "Arnsholm" }, std::pair { Profile::Tablet, "Arnsholm Rovers" } }) {
        start(profile);
        ASSERT_TRUE(waitForRows(6));
        EXPECT_EQ(row(0)->team()->text(), QString::fromLatin1(name));
        EXPECT_EQ(row(0)->Pts()->text(), QStringLiteral("50"));
        // Ends this shell before the next start() builds one for the other device. The faked reply
        // lives in the server and stays for the second pass.
        TearDown();
    }
}

// Bold type follows the numeric position, not the row: "01" in the third row counts as 1 and is
// bold, the club without a rank is regular, and "3" in the last row is bold again.
TEST_F(LeagueTable, TopThreePositionsAreBoldInEveryColumnAndAReusedRowTurnsRegular)
{
    replyWith(sixRanks);
    start(Profile::Phone);
    ASSERT_TRUE(waitForRows(6));
    // "1", "2", "01", "4", missing, "3".
    const QList<bool> bold { true, true, true, false, false, true };
    for (int i = 0; i < bold.size(); ++i) {
        SCOPED_TRACE(i);
        for (kit::Label *label : row(i)->labelsArray())
            EXPECT_EQ(label->font().isBold(), bold[i]);
    }
    // The columns have their own sizes, 13 for the position and 15 for the club, and these must
    // survive the change between regular and bold.
    EXPECT_EQ(row(3)->rk()->font(), kit::Font::systemFont(13));
    EXPECT_EQ(row(0)->team()->font(), kit::Font::boldSystemFont(15));

    // The same cells come back for other positions.
    replyWith(R"({"query":1,"team":[{"team_id":"1","rank":"7"},{"team_id":"2","rank":"2"}]})");
    ASSERT_TRUE(driver->tapRightBarButton(stack()));
    ASSERT_TRUE(waitForRows(2));
    // This row was bold for rank 1 and now shows rank 7, so the cell has to set the regular font
    // explicitly and not just add bold when needed.
    for (kit::Label *label : row(0)->labelsArray())
        EXPECT_FALSE(label->font().isBold());
    EXPECT_TRUE(row(1)->Pts()->font().isBold());
}

namespace {

// One screen layout: the width a row must fill, the frame of its club column and the right edge of
// its last figure.
struct WidthCase {
    const char *name;
    Profile profile;
    InterfaceOrientation orientation;
    double width;
    QRectF team;
    double lastFigureRight;
};

// GoogleTest finds this through the parameter's namespace, so it must stay beside WidthCase.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const WidthCase &c, std::ostream *out)
{
    *out << c.name;
}

class LeagueTableWidths : public LeagueTable, public ::testing::WithParamInterface<WidthCase> { };

} // namespace

TEST_P(LeagueTableWidths, RowsAndTheHeaderFollowTheWidthOfTheScreen)
{
    const WidthCase &c = GetParam();
    replyWith(sixRanks);
    start(c.profile);
    ASSERT_TRUE(waitForRows(6));
    // start() leaves the device in portrait, so the portrait cases need no turn.
    if (c.orientation != InterfaceOrientation::Portrait) {
        ASSERT_TRUE(driver->turnDevice(c.orientation));
        // The header is looked up again on each try, because it may be absent or still have its
        // old width while the table adapts to the turn.
        ASSERT_TRUE(UIDriver::runUntil([&] { return header() && header()->frame().width() == c.width; }));
    }
    // The header and a club's row use the same kind of view and must agree on every measure, or
    // the captions would not stand above their columns.
    for (teamsRankEntryView *line : { header(), row(0) }) {
        ASSERT_NE(line, nullptr);
        // Brings the subviews' frames up to date before they are read.
        line->layoutIfNeeded();
        EXPECT_EQ(line->frame().width(), c.width);
        EXPECT_EQ(line->team()->frame(), c.team);
        EXPECT_EQ(line->Pts()->frame().right(), c.lastFigureRight);
        EXPECT_EQ(line->rk()->frame().height(), c.team.height());
    }
    // The header ends in a black line along its bottom.
    const QList<kit::View *> parts = header()->subviews();
    ASSERT_FALSE(parts.isEmpty());
    // The line starts where the labels end: at 22 in a phone header of 23, at 44 in a tablet
    // header of 45.
    EXPECT_EQ(parts.last()->frame(), QRectF(0, c.team.height() == 44 ? 44 : 22, c.width, 1));
    EXPECT_EQ(parts.last()->backgroundColor(), kit::Color::blackColor());
}

// In landscape the club column takes all the added width: 1024 - 768 = 256, so it grows from 326
// to 582 and the last figure's edge moves from 728 to 984. The figures keep their widths.
INSTANTIATE_TEST_SUITE_P(Widths, LeagueTableWidths,
    ::testing::Values(
        // The row's elements end at x = 319.
        WidthCase { "PhonePortrait", Profile::Phone, InterfaceOrientation::Portrait, 320, { 46, 0, 112, 22 }, 319 },
        // A 768-point-wide club column is 326 wide.
        WidthCase { "TabletPortrait", Profile::Tablet, InterfaceOrientation::Portrait, 768, { 94, 0, 326, 44 }, 728 },
        WidthCase { "TabletLandscape", Profile::Tablet, InterfaceOrientation::LandscapeLeft, 1024, { 94, 0, 582, 44 }, 984 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LeagueTable, ThePhoneStaysUpright)
{
    replyWith(sixRanks);
    start(Profile::Phone);
    EXPECT_FALSE(screen()->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
    EXPECT_TRUE(screen()->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));
    // Turning the phone leaves the table upright at the phone's width.
    ASSERT_TRUE(waitForRows(6));
    EXPECT_FALSE(driver->turnDevice(InterfaceOrientation::LandscapeLeft));
    EXPECT_EQ(kit::Application::sharedApplication()->statusBarOrientation(), InterfaceOrientation::Portrait);
    ASSERT_NE(header(), nullptr);
    EXPECT_EQ(header()->frame().width(), 320);
    EXPECT_EQ(row(0)->frame().width(), 320);
}

TEST_F(LeagueTable, ATransportFailureAlertsAndKeepsTheTableARefusalOnlyKeepsIt)
{
    replyWith(sixRanks);
    start(Profile::Phone);
    ASSERT_TRUE(waitForRows(6));

    // The server answers but refuses, so the old six rows return without an alert.
    replyWith(R"({"query":0})");
    ASSERT_TRUE(driver->tapRightBarButton(stack()));
    ASSERT_TRUE(waitForRows(6));
    EXPECT_EQ(driver->visibleAlert(), nullptr);

    TaskFault broken;
    // An HTTP error with an empty body counts as a transport failure, unlike the refusal above.
    broken.status = 500;
    broken.body = QByteArray();
    server->setTaskFault(QStringLiteral("getTeam"), broken);
    ASSERT_TRUE(driver->tapRightBarButton(stack()));
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver->visibleAlert() != nullptr; }, 5000));
    EXPECT_EQ(driver->visibleAlert()->title(), kit::Strings::localized(QStringLiteral("UIAlertViewTitleConnectionFailedError")));
    // The alert does not cost the reader the table: the clubs loaded first are still there behind
    // it.
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(row(0)->team()->text(), QStringLiteral("Arnsholm"));
    ASSERT_TRUE(driver->tapAlertButton(0));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver->visibleAlert() == nullptr; }));
}

TEST_F(LeagueTable, AFailedFirstLoadShowsOnlyTheHeaderAndRefreshBringsTheTable)
{
    TaskFault broken;
    broken.status = 404;
    broken.body = QByteArray();
    server->setTaskFault(QStringLiteral("getTeam"), broken);
    start(Profile::Phone);
    // Both conditions are needed, since isLoading() alone would also be false before the load had
    // begun.
    ASSERT_TRUE(UIDriver::runUntil([&] { return tableRequests().size() == 1 && !screen()->isLoading(); }, 5000));
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver->visibleAlert() != nullptr; }));
    EXPECT_EQ(rows(), 0);
    EXPECT_NE(header(), nullptr);

    server->clearTaskFault(QStringLiteral("getTeam"));
    // Other tabs may have alerted too; each alert goes with its button.
    for (int i = 0; i < 5 && driver->visibleAlert(); ++i) {
        ASSERT_TRUE(driver->tapAlertButton(0));
        ASSERT_TRUE(UIDriver::waitForAnimations());
    }
    ASSERT_EQ(driver->visibleAlert(), nullptr);
    ASSERT_TRUE(driver->tapRightBarButton(stack()));
    // Read right after the tap, so this one row is the loading row.
    EXPECT_EQ(rows(), 1);
    ASSERT_TRUE(waitForRows(12));
}

TEST_F(LeagueTable, RefreshDuringALoadSupersedesItSoOnlyTheNewestReplyFillsTheTable)
{
    // Both replies are held back alike: without the stop, the first (six
    // clubs) would arrive first and the second would follow.
    replyWith(sixRanks, 300);
    start(Profile::Phone);
    // The refresh must come after the first request has reached the server, otherwise there would
    // be no running load to supersede.
    ASSERT_TRUE(UIDriver::runUntil([&] { return tableRequests().size() == 1; }));
    replyWith(R"({"query":1,"team":[{"team_id":"9","team_name":"Newest","rank":"1"}]})", 300);
    ASSERT_TRUE(driver->tapRightBarButton(stack()));
    // The newest reply has one club, and the loading row is also one row; waitForRows() tells them
    // apart by waiting for the load to end.
    ASSERT_TRUE(waitForRows(1));
    EXPECT_EQ(row(0)->team()->text(), QStringLiteral("Newest"));
    // The first request was really sent and then overruled, not held back on the client.
    EXPECT_EQ(tableRequests().size(), 2);
}

TEST_F(LeagueTable, TappingAClubOpensItsFixturesAndTheLoadingRowDoesNothing)
{
    // The delay keeps the loading row on screen long enough to be tapped.
    replyWith(sixRanks, 300);
    start(Profile::Phone);
    ASSERT_TRUE(UIDriver::runUntil([&] { return rows() == 1; }));
    ASSERT_TRUE(driver->tapRow(table(), kit::IndexPath::forRow(0, 0)));
    // One controller on the stack means the tap opened nothing.
    EXPECT_EQ(stack()->viewControllers().size(), 1u);

    ASSERT_TRUE(waitForRows(6));
    // The third row holds club 3, whose rank is "01": the rows keep the order of the reply and are
    // not sorted by position.
    ASSERT_TRUE(driver->tapRow(table(), kit::IndexPath::forRow(2, 0)));
    ASSERT_TRUE(UIDriver::runUntil([&] { return stack()->viewControllers().size() == 2; }));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    EXPECT_FALSE(table()->isVisible());
    auto *fixtures = qobject_cast<teamCalendarController *>(stack()->topViewController());
    ASSERT_NE(fixtures, nullptr);
    EXPECT_EQ(fixtures->team().team_id, QStringLiteral("3"));
    EXPECT_EQ(fixtures->team().team_name, QStringLiteral("Corrowmere"));
    EXPECT_FALSE(table()->hasSelectedRow());
}
