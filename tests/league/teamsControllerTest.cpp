// The clubs tab: the loading row, the list of clubs as rows, the search over
// the short names in a second table, failures and the card a tap opens.
#include "ClubScreenTest.h"

#include "league/Team.h"
#include "league/teamController.h"
#include "league/teamsController.h"
#include "league/teamsControllerDataSource.h"
#include "ui/loadingCell.h"

#include "support/QtPrinters.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Device.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>
#include <kit/ui/SearchBar.h>
#include <kit/ui/TextField.h>

namespace {

// Drives the clubs screen through its two tables, the main list and the search results. The
// helpers read them through the controller, so open() has to run before any of them.
class ClubList : public ClubScreenTest {
protected:
    // Tests that switch to the tablet do not switch back themselves; without this a later test
    // could meet rows 122 high where it expects 65.
    void TearDown() override { kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone); }

    // Each call makes a new controller and a new navigation stack, so a test can call it again to
    // start over on another device. Replies and faults for the first load have to be set before
    // it, since loading starts when the list is shown. A failed ASSERT in here leaves only this
    // method, not the calling test.
    void open()
    {
        clubs = kit::ViewController::create<teamsController>();
        navigation = kit::ViewController::create<kit::NavigationController>(clubs);
        window.setRootViewController(navigation);
        ASSERT_TRUE(waitForTop(clubs.get()));
    }
    // Waits up to 5000 ms. The loading row counts as one row, so more than one is required as well
    // as the end of loading. A reply with a single club, or none, would therefore run into the
    // timeout: replies used with this need at least two clubs.
    bool waitForList() const
    {
        return UIDriver::runUntil([&] { return !clubs->isLoading() && clubs->tableView()->numberOfRowsInSection(0) > 1; }, 5000);
    }
    kit::TableView *list() const { return clubs->tableView(); }
    kit::TableView *results() const { return clubs->displayController()->searchResultsTableView(); }
    // Clears the bar first, so the new text replaces the previous search and is not typed after
    // it. The text then goes in through the field, as a user's typing would; an empty text only
    // clears.
    void search(const QString &text) const
    {
        kit::SearchBar *bar = clubs->displayController()->searchBar();
        bar->setText({});
        if (!text.isEmpty()) {
            ASSERT_TRUE(driver.typeText(bar->searchField(), text));
        }
    }
    // Reads the cells from top to bottom, so comparing the result checks the order of the matches
    // as well as their names.
    QStringList resultNames() const
    {
        QStringList names;
        for (int row = 0; row < results()->numberOfRowsInSection(0); ++row)
            names << driver.cellText(results(), { 0, row });
        return names;
    }

    // Held here as well as by the navigation stack, so list() and results() still work while a
    // card covers the list.
    std::shared_ptr<teamsController> clubs;
};

TEST_F(ClubList, ShowsTheLoadingRowThenEveryClubAsARow)
{
    TaskFault slow;
    // Holds the answer back for 300 ms so that the checks before waitForList() find the loading
    // row; otherwise the clubs could arrive while open() is still waiting.
    slow.delayMs = 300;
    server->setTaskFault(QStringLiteral("getTeam"), slow);
    open();
    EXPECT_EQ(clubs->title(), kit::Strings::localized(QStringLiteral("UIViewControllerTitleTeams")));
    ASSERT_EQ(list()->numberOfRowsInSection(0), 1);
    EXPECT_NE(dynamic_cast<loadingCell *>(driver.cell(list(), { 0, 0 })), nullptr);
    EXPECT_EQ(driver.rowHeight(list(), { 0, 0 }), 44);
    // The list first shows without its search bar.
    EXPECT_EQ(list()->contentOffset().y(), kit::SearchBar::height);

    ASSERT_TRUE(waitForList());
    // The whole record is compared, so a second request made while opening the list would fail
    // here too.
    EXPECT_EQ(taskBodies(), QStringList { QStringLiteral("&task=getTeam") });
    ASSERT_EQ(list()->numberOfRowsInSection(0), 12);
    EXPECT_EQ(driver.cellText(list(), { 0, 0 }), QStringLiteral("Arnsholm"));
    // The detail line is the town, which for this club reads the same as its name; the next test
    // has clubs whose two texts differ.
    EXPECT_EQ(driver.cellDetail(list(), { 0, 0 }), QStringLiteral("Arnsholm"));
    EXPECT_EQ(driver.rowHeight(list(), { 0, 0 }), 65);
    EXPECT_EQ(driver.accessory(list(), { 0, 0 }), kit::TableViewCell::AccessoryType::DisclosureIndicator);
    kit::TableViewCell *first = driver.cell(list(), { 0, 0 });
    EXPECT_EQ(first->imageView()->image().toQImage(), kit::Image::named(QStringLiteral("soccer.bundle/team/arnsholm.png")).toQImage());
    // Two missing pictures would compare equal above, so the picture also has to exist.
    EXPECT_FALSE(first->imageView()->image().isNull());
    // Rows alternate grey and white, starting with grey.
    EXPECT_EQ(first->backgroundView()->backgroundColor(), kit::Color::rgb(245, 245, 245));
    EXPECT_EQ(driver.cell(list(), { 0, 1 })->backgroundView()->backgroundColor(), kit::Color::whiteColor());
    expectNoRawKeys(&window);
}

TEST_F(ClubList, EachRowShowsItsOwnClubsNameTownAndPictureOnEveryDevice)
{
    // Two clubs whose every field differs from every other.
    replyTo(QStringLiteral("getTeam"), R"({"query":1,"team":[
        {"team_id":"1","team_alias":"arnsholm","team_name":"Arnsholm","name_full":"Arnsholm Rovers","town":"Arnsby"},
        {"team_id":"2","team_alias":"brennock","team_name":"Brennock","name_full":"Brennock United","town":"Brennford"}]})");
    // The tablet differs in three ways: taller rows, "@1x" in the picture's name, and the full
    // name in place of the short one. The towns are the same on both devices, so they stay outside
    // the cases.
    const struct {
        const char *device;
        kit::Device::Profile profile;
        double rowHeight;
        QString postfix;
        QStringList names;
    } cases[] = {
        { "phone", kit::Device::Profile::Phone, 65, QString(), { QStringLiteral("Arnsholm"), QStringLiteral("Brennock") } },
        { "tablet", kit::Device::Profile::Tablet, 122, QStringLiteral("@1x"), { QStringLiteral("Arnsholm Rovers"), QStringLiteral("Brennock United") } },
    };
    const QStringList towns { QStringLiteral("Arnsby"), QStringLiteral("Brennford") };
    const QStringList aliases { QStringLiteral("arnsholm"), QStringLiteral("brennock") };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        kit::Device::currentDevice().setProfile(c.profile);
        window.resizeToScreen();
        open();
        ASSERT_TRUE(waitForList());
        ASSERT_EQ(list()->numberOfRowsInSection(0), 2);
        for (int row = 0; row < 2; ++row) {
            SCOPED_TRACE(row);
            kit::TableViewCell *cell = driver.cell(list(), { 0, row });
            EXPECT_EQ(driver.rowHeight(list(), { 0, row }), c.rowHeight);
            EXPECT_EQ(cell->textLabel()->text(), c.names.at(row));
            EXPECT_EQ(cell->detailTextLabel()->text(), towns.at(row));
            // A label with a fill of its own would cover the grey or white of the row behind it.
            EXPECT_TRUE(cell->textLabel()->backgroundColor().isClear());
            EXPECT_TRUE(cell->detailTextLabel()->backgroundColor().isClear());
            const kit::Image picture = kit::Image::named(QStringLiteral("soccer.bundle/team/%1%2.png").arg(aliases.at(row), c.postfix));
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(cell->imageView()->image().toQImage(), picture.toQImage());
            EXPECT_EQ(cell->accessoryType(), kit::TableViewCell::AccessoryType::DisclosureIndicator);
            EXPECT_EQ(cell->backgroundView()->backgroundColor(), row == 0 ? kit::Color::rgb(245, 245, 245) : kit::Color::whiteColor());
        }
        // The search shows the short name alone.
        search(QStringLiteral("brenn"));
        // On the tablet the list shows "Brennock United" for the same club, so this tells the two
        // tables' texts apart.
        EXPECT_EQ(resultNames(), QStringList { QStringLiteral("Brennock") });
        EXPECT_EQ(driver.cellDetail(results(), { 0, 0 }), QString());
        EXPECT_TRUE(driver.cell(results(), { 0, 0 })->imageView()->image().isNull());
    }
}

TEST_F(ClubList, SearchesTheShortNamesInASecondTable)
{
    open();
    ASSERT_TRUE(waitForList());

    search(QStringLiteral("AR"));
    ASSERT_TRUE(clubs->displayController()->isActive());
    EXPECT_FALSE(results()->isHidden());
    // The match ignores case and may fall anywhere in the name: "AR" is found at the start of
    // Arnsholm and in the middle of Lowmarsh and Marrowfield.
    EXPECT_EQ(resultNames(), (QStringList { QStringLiteral("Arnsholm"), QStringLiteral("Lowmarsh"), QStringLiteral("Marrowfield") }));
    EXPECT_EQ(driver.rowHeight(results(), { 0, 0 }), 44);
    EXPECT_EQ(driver.cellDetail(results(), { 0, 0 }), QString());
    EXPECT_EQ(driver.accessory(results(), { 0, 0 }), kit::TableViewCell::AccessoryType::DisclosureIndicator);

    search(QStringLiteral("zz"));
    EXPECT_EQ(results()->numberOfRowsInSection(0), 0);
    // An empty text matches nothing.
    EXPECT_EQ(clubs->dataSource()->getTeamsCountWithFilter(QString()), 0);

    search(QStringLiteral("bay"));
    ASSERT_EQ(resultNames(), QStringList { QStringLiteral("Kestrel Bay") });
    ASSERT_TRUE(driver.tapRow(results(), { 0, 0 }));
    auto *card = waitForTopOfClass<teamController>();
    ASSERT_NE(card, nullptr);
    // Row 0 of the main list is Arnsholm, so this name shows that the tapped row was looked up
    // among the matches and not in the full list.
    EXPECT_EQ(card->team()->team_name, QStringLiteral("Kestrel Bay"));
}

TEST_F(ClubList, OnTheTabletTheListShowsFullNamesAndTheSearchShortOnes)
{
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Tablet);
    window.resizeToScreen();
    open();
    ASSERT_TRUE(waitForList());
    EXPECT_EQ(driver.cellText(list(), { 0, 0 }), QStringLiteral("Arnsholm Rovers"));
    EXPECT_EQ(driver.rowHeight(list(), { 0, 0 }), 122);
    EXPECT_FALSE(driver.cell(list(), { 0, 0 })->imageView()->image().isNull());
    // "Rovers" is visible in the list as part of "Arnsholm Rovers", yet it finds nothing, because
    // the short name "Arnsholm" does not contain it.
    search(QStringLiteral("rovers"));
    EXPECT_EQ(results()->numberOfRowsInSection(0), 0);
    search(QStringLiteral("arns"));
    EXPECT_EQ(resultNames(), QStringList { QStringLiteral("Arnsholm") });
}

TEST_F(ClubList, TheResultsStayUsableWhileTheListReloads)
{
    open();
    ASSERT_TRUE(waitForList());
    TaskFault slow;
    // Set after the first load, so only the reload is slow. The 1500 ms have to outlast the typing
    // and the reading of the results below, which are meant to happen before the answer arrives.
    slow.delayMs = 1500;
    server->setTaskFault(QStringLiteral("getTeam"), slow);
    // The right bar button starts the reload, and the main list falls back to its loading row at
    // once.
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(clubs->isLoading());
    EXPECT_EQ(list()->numberOfRowsInSection(0), 1);

    search(QStringLiteral("fen"));
    // The new answer is still on its way, so this match comes from the clubs of the first load,
    // which have to stay searchable during a reload.
    ASSERT_EQ(resultNames(), QStringList { QStringLiteral("Fenmoor") });
    // The main list's answer arrives while the results show; they stay on
    // top and a tap on them opens the club found.
    ASSERT_TRUE(waitForList());
    ASSERT_FALSE(results()->isHidden());
    ASSERT_TRUE(driver.tapRow(results(), { 0, 0 }));
    auto *card = waitForTopOfClass<teamController>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->team()->team_name, QStringLiteral("Fenmoor"));
}

TEST_F(ClubList, AFailureBringsBackThePreviousListAndOnlyATransportFailureAlerts)
{
    failTask(QStringLiteral("getTeam"));
    open();
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.visibleAlert() != nullptr; }, 5000));
    EXPECT_EQ(driver.visibleAlert()->title(), kit::Strings::localized(QStringLiteral("UIAlertViewTitleConnectionFailedError")));
    EXPECT_FALSE(clubs->isLoading());
    // No earlier list exists to go back to, so the table ends up empty, without even the loading
    // row.
    EXPECT_EQ(list()->numberOfRowsInSection(0), 0);
    // Dismissed before the refresh, so that the alert check at the end of the test speaks for the
    // later loads alone.
    ASSERT_TRUE(driver.tapAlertButton(0));

    // Refresh after the failed first load: the loading row, then the list.
    server->clearTaskFault(QStringLiteral("getTeam"));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    EXPECT_EQ(list()->numberOfRowsInSection(0), 1);
    ASSERT_TRUE(waitForList());
    EXPECT_EQ(list()->numberOfRowsInSection(0), 12);

    // This reply does arrive, but with query 0 and no clubs. It counts as a failure without an
    // alert, and the 12 clubs loaded before come back.
    replyTo(QStringLiteral("getTeam"), R"({"query":0})");
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // The loading row alone cannot satisfy this wait, so it passes only once the earlier clubs are
    // back in the table.
    ASSERT_TRUE(waitForList());
    EXPECT_EQ(list()->numberOfRowsInSection(0), 12);
    EXPECT_EQ(driver.visibleAlert(), nullptr);
}

TEST_F(ClubList, ATapDeselectsTheRowAndOpensTheClubsCard)
{
    open();
    ASSERT_TRUE(waitForList());
    ASSERT_TRUE(driver.tapRow(list(), { 0, 2 }));
    auto *card = waitForTopOfClass<teamController>();
    ASSERT_NE(card, nullptr);
    // Row 2 is the third club of the server's list, so a card opened for a neighbouring row would
    // show another name.
    EXPECT_EQ(card->team()->team_name, QStringLiteral("Corrowmere"));
    // Read once the card is on top, so the selection has to be gone by then and not only after
    // coming back to the list.
    EXPECT_FALSE(list()->hasSelectedRow());
}

} // namespace
