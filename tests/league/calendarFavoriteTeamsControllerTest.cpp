/*
 * Drives the favourite clubs picker through taps and checks its rows, its toolbar, the stored
 * marks and the calendar's filter together. The tests share a fixture whose calendar week holds
 * three known matches, so the number of calendar rows tells whether the filter took effect. The
 * picker is normally reached from the calendar's left bar button, after the calendar has loaded;
 * the failure test pushes one itself. The favourites store outlives a single test, so the base
 * fixture clears its marks before and after each one.
 */
#include "calendarControllerTestSupport.h"

#include "app/KaldoAppDelegate.h"
#include "app/KaldoConfiguration.h"
#include "league/Team.h"
#include "league/calendarController.h"
#include "league/calendarControllerDataSource.h"
#include "league/calendarFavoriteTeamsController.h"
#include "league/calendarFavoriteTeamsStorageHelper.h"

#include <kit/foundation/Dates.h>
#include <kit/foundation/PropertyList.h>
#include <kit/foundation/Strings.h>
#include <kit/foundation/UserDefaults.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/BarButton.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/Device.h>
#include <kit/ui/Font.h>
#include <kit/ui/Label.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/NavigationBar.h>
#include <kit/ui/TableView.h>
#include <kit/ui/Toolbar.h>
#include <kit/ui/Window.h>

#include <QTimeZone>

#include <algorithm>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace calendarTesting;

namespace {

calendarFavoriteTeamsStorageHelper &store()
{
    return calendarFavoriteTeamsStorageHelper::instance();
}

// Reads the property list straight from its URL instead of asking the store object, so a check on
// it shows what has really been written, not what the store holds in memory.
QVariantMap storeFile()
{
    return kit::PropertyList::read(store().cacheFileUrl());
}

// Whether anything but the row's own colour is drawn at the row's right
// end, where the check mark goes (above the separator line).
bool drawsMarkAtRightEnd(kit::TableViewCell *cell)
{
    // The scan covers the last 44 columns and leaves out the bottom line of pixels: an image 320
    // wide and 65 high is searched in columns 276 to 319 and rows 0 to 63. A single pixel that
    // differs from the background is enough, so the comparison is with the cell's own colour,
    // which alternates between rows.
    const QImage image = cell->grab().toImage();
    const QColor background = cell->backgroundColor().toQColor();
    for (int y = 0; y < image.height() - 1; ++y) {
        for (int x = image.width() - 44; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background)
                return true;
        }
    }
    return false;
}

QString toolbarTitle(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

// The calendar on its stack, its week answered by the script below, and the
// picker pushed from its bookmarks button.
class FavoritesPicker : public CalendarFixture {
protected:
    void SetUp() override
    {
        // The base class clears the stored week and the favourites first. The scripted reply has
        // to be in place before a test shows the window, because the calendar then loads its week
        // from it.
        CalendarFixture::SetUp();
        // Saturday: clubs 1 and 2, and 3 and 4; Sunday: 5 and 6.
        answerFixtures(server,
            fixturesReply({ fixture("1", "1", "2", saturdayNoon), fixture("2", "3", "4", saturdayNoon), fixture("3", "5", "6", sundayNoon) }));
    }

    void openPicker() { openPickerIn(window, driver); }
    // The calendar's stack in this window, the picker pushed by a tap.
    void openPickerIn(kit::Window &shown, const UIDriver &user)
    {
        // The steps depend on each other: the calendar finishes its load, the tap pushes the
        // picker, the push animation ends, and then the club list arrives. Without the waits a
        // test could count calendar rows too early or meet the picker's loading row. A failed
        // assertion returns from this helper only, possibly with the picker still null.
        shown.setRootViewController(navigation);
        shown.makeKeyAndVisible();
        ASSERT_TRUE(UIDriver::runUntil([&] { return !calendar->isLoading(); }, 5000));
        ASSERT_TRUE(user.tapLeftBarButton(navigation.get()));
        picker = topAs<calendarFavoriteTeamsController>(navigation.get());
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(waitUntilShown(navigation.get(), picker));
        ASSERT_TRUE(UIDriver::runUntil([&] { return !picker->isLoading(); }, 5000));
    }
    // Fixtures the calendar lists now, over all days.
    int calendarRows()
    {
        // Each day is a section, so the rows are added over the sections: Saturday's 2 and
        // Sunday's 1 give 3 when no filter applies.
        int rows = 0;
        for (int day = 0; day < calendar->tableView()->numberOfSections(); ++day)
            rows += calendar->tableView()->numberOfRowsInSection(day);
        return rows;
    }
    // Dereferences the picker, so it can be called only once the picker has been opened.
    kit::TableView *list() { return picker->tableView(); }

    // Non-owning pointer to the screen found on top of the stack, null until the picker has been
    // opened.
    calendarFavoriteTeamsController *picker { nullptr };
};

} // namespace

TEST_F(FavoritesPicker, ListsEveryClubUnderItsToolbarWithAlternatingRows)
{
    openPicker();
    EXPECT_EQ(picker->title(), kit::Strings::localized(QStringLiteral("UIViewControllerTitleFavoriteTeams")));
    EXPECT_TRUE(picker->hidesBottomBarWhenPushed());
    EXPECT_FALSE(navigation->isToolbarHidden());
    EXPECT_EQ(navigation->toolbar()->tintColor(), navigation->navigationBar()->tintColor());
    const auto items = navigation->toolbar()->items();
    ASSERT_EQ(items.size(), 5);
    EXPECT_TRUE(items.at(0)->isSpace() && items.at(2)->isSpace() && items.at(4)->isSpace());
    EXPECT_EQ(items.at(1)->title(), toolbarTitle("NSLocalizedBarButtonItemDeselectAll"));
    EXPECT_EQ(items.at(1)->tag(), 1);
    EXPECT_EQ(items.at(3)->title(), toolbarTitle("NSLocalizedBarButtonItemSelectAll"));
    EXPECT_EQ(items.at(3)->tag(), 2);
    EXPECT_EQ(items.at(1)->width(), 140);
    // The title checks above look up the same key on both sides, so a key that came back
    // untranslated would match itself. Comparing with the raw key rules that out.
    EXPECT_NE(items.at(1)->title(), QStringLiteral("NSLocalizedBarButtonItemDeselectAll"));

    ASSERT_EQ(driver.numberOfSections(list()), 1);
    // This test scripts no club reply, so the 12 clubs come from the sample server's own answer.
    ASSERT_EQ(driver.numberOfRows(list(), 0), 12);
    // The helper cuts off the common parameters, so the exact match also shows that the request
    // carries no further parameter ahead of them.
    EXPECT_EQ(taskBodies(server).last(), QStringLiteral("&task=getTeam"));
    EXPECT_EQ(driver.rowHeight(list(), kit::IndexPath::forRow(0, 0)), 65);
    for (int row : { 0, 1 }) {
        kit::TableViewCell *cell = driver.cell(list(), kit::IndexPath::forRow(row, 0));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("Cell"));
        EXPECT_EQ(cell->accessoryType(), kit::TableViewCell::AccessoryType::None);
        EXPECT_EQ(cell->backgroundColor(), row == 0 ? kit::Color::rgb(245, 245, 245) : kit::Color::whiteColor()) << row;
        EXPECT_FALSE(cell->imageView()->image().isNull()) << row;
    }
    EXPECT_EQ(driver.cellText(list(), kit::IndexPath::forRow(0, 0)), picker->teamsArray()->at(0)->team_name);
    EXPECT_EQ(driver.cellDetail(list(), kit::IndexPath::forRow(0, 0)), picker->teamsArray()->at(0)->town);

    // Leaving hides the toolbar; the marks are as left on coming back.
    ASSERT_TRUE(driver.tapRow(list(), kit::IndexPath::forRow(2, 0)));
    ASSERT_TRUE(driver.tapBackButton(navigation.get()));
    ASSERT_TRUE(waitUntilPopped(navigation.get(), picker));
    EXPECT_TRUE(navigation->isToolbarHidden());
    // The pointer from the first opening is used again below, so this tap must bring the same
    // picker object back to the top; a newly created screen would make the wait fail.
    ASSERT_TRUE(driver.tapLeftBarButton(navigation.get()));
    ASSERT_TRUE(waitUntilShown(navigation.get(), picker));
    EXPECT_FALSE(navigation->isToolbarHidden());
    EXPECT_EQ(driver.accessory(list(), kit::IndexPath::forRow(2, 0)), kit::TableViewCell::AccessoryType::Checkmark);
}

TEST_F(FavoritesPicker, EachRowShowsItsClubsOwnNameTownAndPictureInTheirPlacesOnEveryDevice)
{
    struct Case {
        const char *device;
        kit::Device::Profile profile;
        double toolbarItemWidth, rowHeight;
        QRectF name, town, picture;
        kit::Font nameFont, townFont;
    };
    // The tablet's line height is measured while the tablet profile is current, and the phone
    // profile is restored before the table below computes the phone's heights.
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Tablet);
    const double padNameLine = kit::Font::boldSystemFont(28).lineHeight();
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
    const Case cases[] = {
        { "phone", kit::Device::Profile::Phone, 140, 65, { 68, 12, 220, kit::Font::boldSystemFont(18).lineHeight() },
          { 69, 35, 210, kit::Font::systemFont(15).lineHeight() }, { 6, 6, 53, 53 }, kit::Font::boldSystemFont(18), kit::Font::systemFont(15) },
        { "tablet", kit::Device::Profile::Tablet, 364, 122, { 142, 27, 520, padNameLine }, { 143, 27 + padNameLine + 6, 510, 0 }, { 14, 4, 114, 114 },
          kit::Font::boldSystemFont(28), kit::Font::systemFont(22) },
    };
    // Two clubs whose every field differs from the other's.
    TaskFault clubs;
    clubs.body = R"({"query":1,"team":[
        {"team_id":"1","team_alias":"arnsholm","team_name":"Arnsholm","name_full":"Arnsholm Rovers","town":"Arnsby"},
        {"team_id":"2","team_alias":"brennock","team_name":"Brennock","name_full":"Brennock United","town":"Brennford"}]})";
    // The fault mechanism here carries an ordinary successful reply, and the one setting serves
    // both devices.
    server->setTaskFault(QStringLiteral("getTeam"), clubs);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.device);
        // The profile is switched before the window and the screens are created, so that they are
        // built for this device. The fixture's teardown goes back to the phone.
        kit::Device::currentDevice().setProfile(c.profile);
        // A window of the device's size, with a calendar of its own.
        kit::Window deviceWindow;
        UIDriver deviceDriver { &deviceWindow };
        // The helper works on the fixture's members, so these are replaced instead of using
        // locals. A new calendar also keeps the picker of the previous device out of this pass.
        calendar = kit::ViewController::create<calendarController>();
        navigation = std::make_shared<kit::NavigationController>(calendar);
        // A fatal failure inside the helper ends just the helper; this wrapper ends the test too,
        // before the null picker could be used.
        ASSERT_NO_FATAL_FAILURE(openPickerIn(deviceWindow, deviceDriver));

        const auto items = navigation->toolbar()->items();
        ASSERT_EQ(items.size(), 5);
        EXPECT_EQ(items.at(1)->width(), c.toolbarItemWidth);
        EXPECT_EQ(items.at(3)->width(), c.toolbarItemWidth);

        // The tablet shows the full name and the phone the short one, which is why the reply gives
        // different texts for the two.
        const struct {
            QString name, town, alias;
        } rows[] = {
            { c.profile == kit::Device::Profile::Tablet ? QStringLiteral("Arnsholm Rovers") : QStringLiteral("Arnsholm"), QStringLiteral("Arnsby"),
              QStringLiteral("arnsholm") },
            { c.profile == kit::Device::Profile::Tablet ? QStringLiteral("Brennock United") : QStringLiteral("Brennock"), QStringLiteral("Brennford"),
              QStringLiteral("brennock") },
        };
        ASSERT_EQ(deviceDriver.numberOfRows(list(), 0), 2);
        const QString postfix = c.profile == kit::Device::Profile::Tablet ? QStringLiteral("@1x") : QString();
        for (int row = 0; row < 2; ++row) {
            SCOPED_TRACE(row);
            const kit::IndexPath path = kit::IndexPath::forRow(row, 0);
            EXPECT_EQ(deviceDriver.rowHeight(list(), path), c.rowHeight);
            kit::TableViewCell *cell = deviceDriver.cell(list(), path);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->textLabel()->text(), rows[row].name);
            EXPECT_EQ(cell->detailTextLabel()->text(), rows[row].town);
            EXPECT_EQ(cell->textLabel()->frame(), c.name);
            // Only the corner and the width come from the table; the height is the town font's
            // line height under the current profile. The tablet's 0 in the table is therefore
            // never compared.
            EXPECT_EQ(cell->detailTextLabel()->frame(), QRectF(c.town.topLeft(), QSizeF(c.town.width(), c.townFont.lineHeight())));
            EXPECT_EQ(cell->imageView()->frame(), c.picture);
            EXPECT_EQ(cell->textLabel()->font(), c.nameFont);
            EXPECT_EQ(cell->detailTextLabel()->font(), c.townFont);
            EXPECT_TRUE(cell->textLabel()->backgroundColor().isClear());
            EXPECT_TRUE(cell->detailTextLabel()->backgroundColor().isClear());
            const kit::Image picture = kit::Image::named(QStringLiteral("soccer.bundle/team/%1%2.png").arg(rows[row].alias, postfix));
            // Without this check a missing picture file could pass, since two null images compare
            // equal.
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(cell->imageView()->image().toQImage(), picture.toQImage());
            EXPECT_EQ(cell->accessoryType(), kit::TableViewCell::AccessoryType::None);
        }
        navigation->setToolbarHidden(true, false);
        // The next pass replaces the stack this pointer refers to, so it is not kept beyond this
        // one.
        picker = nullptr;
    }
}

TEST_F(FavoritesPicker, ATapTogglesOneClubInTheFileAndTheCalendarAtOnce)
{
    openPicker();
    ASSERT_EQ(calendarRows(), 3);
    const QString first = picker->teamsArray()->at(0)->team_id;
    // The row count after the tap rests on this identifier: club 1 plays in exactly one of the
    // three fixtures.
    ASSERT_EQ(first, QStringLiteral("1"));
    // Counted once both screens have loaded, so a request caused by the taps would show up at the
    // end.
    const int requests = int(taskBodies(server).size());

    ASSERT_TRUE(driver.tapRow(list(), kit::IndexPath::forRow(0, 0)));
    EXPECT_EQ(driver.accessory(list(), kit::IndexPath::forRow(0, 0)), kit::TableViewCell::AccessoryType::Checkmark);
    // The mark is seen, not hidden under the row's colour.
    EXPECT_TRUE(drawsMarkAtRightEnd(driver.cell(list(), kit::IndexPath::forRow(0, 0))));
    EXPECT_EQ(storeFile().value(first), QVariant(true));
    EXPECT_EQ(store().favoriteTeamIdentifiers(), QStringList { first });
    EXPECT_TRUE(calendar->dataSource()->isFilterApplied());
    EXPECT_EQ(calendarRows(), 1);

    ASSERT_TRUE(driver.tapRow(list(), kit::IndexPath::forRow(0, 0)));
    EXPECT_EQ(driver.accessory(list(), kit::IndexPath::forRow(0, 0)), kit::TableViewCell::AccessoryType::None);
    EXPECT_FALSE(drawsMarkAtRightEnd(driver.cell(list(), kit::IndexPath::forRow(0, 0))));
    // Unmarking writes false for the club, and the list of favourite identifiers leaves such
    // entries out.
    EXPECT_EQ(storeFile().value(first), QVariant(false));
    EXPECT_EQ(store().favoriteTeamIdentifiers(), QStringList());
    EXPECT_FALSE(calendar->dataSource()->isFilterApplied());
    EXPECT_EQ(calendarRows(), 3);
    // The filter changes without a new request.
    EXPECT_EQ(taskBodies(server).size(), requests);
}

TEST_F(FavoritesPicker, SelectAllMarksEveryListedClub)
{
    openPicker();
    ASSERT_TRUE(driver.tapToolbarItem(navigation.get(), toolbarTitle("NSLocalizedBarButtonItemSelectAll")));
    EXPECT_EQ(store().favoriteTeamIdentifiers().size(), 12);
    const QVariantMap file = storeFile();
    // The file can also hold false entries for clubs that other tests unmarked, so the true values
    // are counted and not the entries.
    EXPECT_EQ(std::count(file.cbegin(), file.cend(), QVariant(true)), 12);
    for (const auto &team : *picker->teamsArray())
        EXPECT_EQ(file.value(team->team_id), QVariant(true)) << team->team_id.toStdString();
    EXPECT_EQ(driver.accessory(list(), kit::IndexPath::forRow(11, 0)), kit::TableViewCell::AccessoryType::Checkmark);
    EXPECT_TRUE(calendar->dataSource()->isFilterApplied());
    // Clubs 1 to 6 are all marked, so the filter is on but hides none of the 3 fixtures.
    EXPECT_EQ(calendarRows(), 3);
}

// A club marked earlier that the server no longer lists must not come back as
// a filter after "Deselect all": the calendar's next load reads the store.
TEST_F(FavoritesPicker, DeselectAllClearsEveryStoredClubSoTheNextLoadShowsEveryFixture)
{
    // Both marks are stored before the calendar first loads, so that load already filters. Club 99
    // has neither a fixture nor a row in the picker, and club 3 plays once, which leaves 1 row.
    setStoredFavorite(QStringLiteral("99"), true);
    setStoredFavorite(QStringLiteral("3"), true);
    openPicker();
    EXPECT_EQ(calendarRows(), 1);
    EXPECT_EQ(driver.accessory(list(), kit::IndexPath::forRow(2, 0)), kit::TableViewCell::AccessoryType::Checkmark);

    ASSERT_TRUE(driver.tapToolbarItem(navigation.get(), toolbarTitle("NSLocalizedBarButtonItemDeselectAll")));
    EXPECT_EQ(store().favoriteTeamIdentifiers(), QStringList());
    const QVariantMap file = storeFile();
    // Club 99 has no row to untick, so this fails if the button goes through the listed clubs
    // only.
    EXPECT_EQ(file.value(QStringLiteral("99")), QVariant(false));
    EXPECT_EQ(file.value(QStringLiteral("3")), QVariant(false));
    EXPECT_EQ(driver.accessory(list(), kit::IndexPath::forRow(2, 0)), kit::TableViewCell::AccessoryType::None);
    EXPECT_EQ(calendarRows(), 3);

    ASSERT_TRUE(driver.tapBackButton(navigation.get()));
    ASSERT_TRUE(waitUntilPopped(navigation.get(), picker));
    // The 3 rows seen before leaving could come from the filter being changed in place. Loading
    // again takes the marks from the store, where a remaining 99 would match no fixture and leave
    // 0 rows.
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(UIDriver::runUntil([&] { return !calendar->isLoading(); }, 5000));
    EXPECT_FALSE(calendar->dataSource()->isFilterApplied());
    EXPECT_EQ(calendarRows(), 3);
}

TEST_F(FavoritesPicker, AFailedClubRequestLeavesAnEmptyScreenAlertingOnlyForTransport)
{
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    for (const FailedReply &c : failedReplies) {
        SCOPED_TRACE(c.name);
        // The fault is set before the screen sends its request, and the 300 ms delay keeps the
        // load running long enough for the loading row to be examined.
        server->setTaskFault(QStringLiteral("getTeam"), faultOf(c, 300));
        auto screen = kit::ViewController::create<calendarFavoriteTeamsController>();
        // Pushed without animation, so that waiting for the screen uses up little of that delay.
        navigation->pushViewController(screen, false);
        ASSERT_TRUE(waitUntilShown(navigation.get(), screen.get()));
        // While loading: one empty plain row, which a tap leaves alone.
        ASSERT_TRUE(screen->isLoading());
        kit::TableViewCell *loading = driver.cell(screen->tableView(), kit::IndexPath::forRow(0, 0));
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->reuseIdentifier(), QStringLiteral("LoadingCell"));
        EXPECT_EQ(driver.rowHeight(screen->tableView(), kit::IndexPath::forRow(0, 0)), 44);
        // The tap itself is delivered, but at this point no club stands behind the row, so the
        // store must stay empty.
        EXPECT_TRUE(driver.tapRow(screen->tableView(), kit::IndexPath::forRow(0, 0)));
        EXPECT_EQ(store().favoriteTeamIdentifiers(), QStringList());
        ASSERT_TRUE(UIDriver::runUntil([&] { return !screen->isLoading(); }, 5000));
        // Dismissing matters as much as the answer: the transport case runs first, and its alert,
        // if left up, would be taken for one raised by the refused case.
        EXPECT_EQ(dismissAlert(), c.alert);
        EXPECT_EQ(driver.numberOfSections(screen->tableView()), 0);
        // After a failure the list is unset, which differs from a list with no clubs in it.
        EXPECT_FALSE(screen->teamsArray().has_value());
        // Goes back to the calendar so that the next case pushes its own screen onto a stack of
        // one.
        navigation->popToRootViewControllerAnimated(false);
    }
}
