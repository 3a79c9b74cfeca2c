// The country and club pickers of the profile against the sample server.
#include "ProfileScreenTest.h"
#include "account/User.h"
#include "account/VMUserCountry.h"
#include "account/userCountryEdit.h"
#include "account/userTeamEdit.h"
#include "league/Team.h"

#include <kit/foundation/DeviceIdentifier.h>
#include <kit/foundation/Strings.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/Device.h>
#include <kit/ui/Image.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/TableView.h>

#include <QJsonObject>

using namespace AccountTest;

namespace {

// Sets the delay and nothing else, so the list itself still arrives as usual, just late. That
// leaves time to look at a picker in its loading state.
TaskFault delayed(int ms)
{
    TaskFault fault;
    fault.delayMs = ms;
    return fault;
}

// Status 500 with an empty body. The pickers report it as a failed connection, for a list request
// as well as for a save.
TaskFault failing()
{
    TaskFault fault;
    fault.status = 500;
    fault.body = QByteArray();
    return fault;
}

class Pickers : public ProfileScreen {
protected:
    // Opens a picker and by default waits for its list. While loading, the table has a single row,
    // so more than one row means the list is there; a list with one entry would use up the whole
    // wait. Running out of time is not reported, so callers check the row count themselves, and a
    // null result is theirs to assert too.
    template <class T>
    T *openLoaded(const kit::IndexPath &row, bool waitForList = true)
    {
        T *picker = openEditor<T>(row);
        if (picker && waitForList)
            UIDriver::runUntil([&] { return picker->tableView()->numberOfRowsInSection(0) > 1; }, 5000);
        return picker;
    }
    // Returns all checked rows rather than the first, so a second mark left behind by a tap fails
    // the comparison just as a missing one does.
    QList<int> markedRows(kit::TableView *table)
    {
        QList<int> rows;
        for (int row = 0; row < driver.numberOfRows(table, 0); ++row)
            if (driver.accessory(table, { 0, row }) == kit::TableViewCell::AccessoryType::Checkmark)
                rows << row;
        return rows;
    }
    bool saveEnabled(kit::ViewController *picker) { return picker->navigationItem()->rightBarButtonItem()->isEnabled(); }
    // Read afresh from the server on each call, so a copy taken before a save can be compared with
    // one taken after it.
    QJsonObject serverFields() { return server->accounts().fields(kit::DeviceIdentifier::identifier()); }
};

} // namespace

TEST_F(Pickers, TheCountryPickerMarksTheCountryAndSavesTheChoice)
{
    // Must be set before the picker opens, since opening it requests the list. Without the delay
    // the loading row might be gone before it is looked at.
    server->setTaskFault(QStringLiteral("getCountry"), delayed(300));
    open();
    // Opened without openLoaded, which would wait until the loading state checked next is over.
    auto *picker = openEditor<userCountryEdit>({ 0, 3 });
    ASSERT_NE(picker, nullptr);
    kit::TableView *table = picker->tableView();
    EXPECT_EQ(picker->title(), localized("NSLocalizedStringCountry"));
    // Loading: one row that marks nothing, and nothing to save yet.
    ASSERT_EQ(driver.numberOfRows(table, 0), 1);
    // The tap itself succeeds, but the loading row stands for no country: the selected id has to
    // stay at the account's own "1".
    ASSERT_TRUE(driver.tapRow(table, { 0, 0 }));
    EXPECT_EQ(picker->selected_country_id(), QStringLiteral("1"));
    EXPECT_FALSE(saveEnabled(picker));

    ASSERT_TRUE(UIDriver::runUntil([&] { return picker->userCountriesArray().has_value(); }, 5000));
    ASSERT_EQ(driver.numberOfRows(table, 0), 6);
    EXPECT_TRUE(saveEnabled(picker));
    EXPECT_EQ(markedRows(table), QList<int> { 0 });
    // Each country's name beside its own flag, in the server's order.
    const struct {
        const char *name, *flag;
    } countries[] = {
        { "Northmarch", "nm" }, { "Westerland", "wl" }, { "Ostrava Isles", "oi" }, { "Valmoria", "vm" }, { "Kessary", "ks" }, { "Südmark", "sm" },
    };
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(driver.cellText(table, { 0, row }), QString::fromUtf8(countries[row].name)) << row;
        const kit::Image flag = kit::Image::named(QStringLiteral("images.bundle/country/%1.png").arg(QString::fromLatin1(countries[row].flag)));
        // Without this check a missing flag file would go unnoticed, because two null images
        // compare equal.
        ASSERT_FALSE(flag.isNull()) << row;
        EXPECT_EQ(driver.cell(table, { 0, row })->imageView()->image().toQImage(), flag.toQImage()) << row;
    }

    // Row 5 is the sixth country, so the save must store id "6", and the user must take over id,
    // code and name together.
    ASSERT_TRUE(driver.tapRow(table, { 0, 5 }));
    EXPECT_EQ(markedRows(table), QList<int> { 5 });
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(backOnProfile());
    EXPECT_EQ(serverFields().value(QStringLiteral("country_id")).toString(), QStringLiteral("6"));
    EXPECT_EQ(user->country_id, QStringLiteral("6"));
    EXPECT_EQ(user->country_code, QStringLiteral("SM"));
    EXPECT_EQ(driver.cellDetail(profile->tableView(), { 0, 3 }), QStringLiteral("Südmark"));
}

// Saving before the list arrived would name no country here while the
// server keeps the old one: Save waits for the list.
TEST_F(Pickers, WithoutTheirListNeitherPickerSavesNorTouchesTheUser)
{
    open();
    server->setTaskFault(QStringLiteral("getCountry"), failing());
    server->setTaskFault(QStringLiteral("getTeam"), failing());
    // The id is kept as a string of its own, so the check at the end does not depend on the team
    // object still being the same.
    const QString clubBefore = user->team->team_id;
    for (const kit::IndexPath &row : { kit::IndexPath { 0, 3 }, kit::IndexPath { 0, 5 } }) {
        auto *picker = openEditor<userEdit>(row);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(UIDriver::runUntil([&] { return driver.visibleAlert() != nullptr; }, 5000));
        EXPECT_EQ(alertTitle(), localized("UIAlertViewTitleConnectionFailedError"));
        driver.tapAlertButton(0);
        EXPECT_EQ(driver.numberOfRows(picker->tableView(), 0), 1);
        EXPECT_FALSE(saveEnabled(picker));
        // The result of the tap is left unchecked because Save is disabled. Should the club picker
        // put up its warning all the same, the next lines confirm it, so that a save slipping
        // through would be counted as an updateUser request below.
        driver.tapRightBarButton(navigation.get());
        if (driver.visibleAlert())
            driver.tapAlertButton(1);
        ASSERT_TRUE(driver.tapLeftBarButton(navigation.get()));
        ASSERT_TRUE(backOnProfile());
    }
    EXPECT_EQ(requestsOf(QStringLiteral("updateUser")), 0);
    EXPECT_EQ(user->country_name, QStringLiteral("Northmarch"));
    ASSERT_TRUE(user->team);
    EXPECT_EQ(user->team->team_id, clubBefore);
}

// Walks through one club change in order: warning declined, warning accepted, second change
// refused, and the same change accepted a day later. Each step builds on the server state and the
// mark left by the one before.
TEST_F(Pickers, TheClubPickerWarnsBeforeEverySaveAndReportsTheDayRule)
{
    open();
    auto *picker = openLoaded<userTeamEdit>({ 0, 5 });
    ASSERT_NE(picker, nullptr);
    kit::TableView *table = picker->tableView();
    ASSERT_EQ(driver.numberOfRows(table, 0), 12);
    EXPECT_EQ(driver.rowHeight(table, { 0, 0 }), 65);
    EXPECT_EQ(markedRows(table), QList<int> { 0 });
    EXPECT_EQ(driver.cellText(table, { 0, 0 }), user->team->team_name);

    // The current club too is saved only after the warning.
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_NE(driver.visibleAlert(), nullptr);
    EXPECT_EQ(alertTitle(), localized("UIAlertViewTitleWarning"));
    EXPECT_EQ(driver.visibleAlert()->message(), localized("UIAlertViewBodyWarningTeam24h"));
    // Button 0 of the warning backs out and button 1 goes on with the save. After backing out
    // nothing may have been sent.
    ASSERT_TRUE(driver.tapAlertButton(0));
    EXPECT_EQ(requestsOf(QStringLiteral("updateUser")), 0);

    ASSERT_TRUE(driver.tapRow(table, { 0, 3 }));
    EXPECT_EQ(markedRows(table), QList<int> { 3 });
    // Holding the shared pointer keeps the team alive after the picker is closed and lets the
    // later checks compare the object itself, not just its id.
    const std::shared_ptr<Team> first = picker->userTeamsArray()->at(3);
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(driver.tapAlertButton(1));
    ASSERT_TRUE(backOnProfile());
    EXPECT_EQ(serverFields().value(QStringLiteral("team_id")).toString(), first->team_id);
    // Compares pointers: the user must hold the very team object from the picker's list.
    EXPECT_EQ(user->team, first);
    EXPECT_EQ(driver.cellDetail(profile->tableView(), { 0, 5 }), first->team_name);

    // A second change the same day: refused, said so, and nothing changes.
    picker = openLoaded<userTeamEdit>({ 0, 5 });
    ASSERT_NE(picker, nullptr);
    // The reopened picker has to find its mark from the user's new club, which sits in row 3.
    EXPECT_EQ(markedRows(picker->tableView()), QList<int> { 3 });
    ASSERT_TRUE(driver.tapRow(picker->tableView(), { 0, 7 }));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(driver.tapAlertButton(1));
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.visibleAlert() != nullptr; }, 5000));
    EXPECT_EQ(alertTitle(), localized("UIAlertViewTitleQueryFailedError"));
    EXPECT_EQ(driver.visibleAlert()->message(), localized("UIAlertViewBodyCannotUpdateTeamBefore24h"));
    ASSERT_TRUE(driver.tapAlertButton(0));
    EXPECT_EQ(navigation->topViewController(), picker);
    // The refused save must no longer count as running, since the same picker is used to save
    // again below.
    EXPECT_FALSE(picker->updateLoaderActive());
    EXPECT_EQ(user->team, first);

    // A day later the same save goes through.
    server->clock().advance(24 * 3600 + 1);
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(driver.tapAlertButton(1));
    ASSERT_TRUE(backOnProfile());
    EXPECT_EQ(user->team->team_id, serverFields().value(QStringLiteral("team_id")).toString());
    EXPECT_NE(user->team, first);
}

// With no club marked there is nothing to send: Save waits for a tap.
TEST_F(Pickers, AUserWithoutAClubSavesOnlyOnceAClubIsMarked)
{
    server->setTaskFault(QStringLiteral("getTeam"), delayed(300));
    open(bareUdid);
    // Passing false skips the wait for the list, so Save can be checked first while loading and
    // again once the list is there with nothing marked.
    auto *picker = openLoaded<userTeamEdit>({ 0, 5 }, false);
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(saveEnabled(picker));
    ASSERT_TRUE(UIDriver::runUntil([&] { return picker->userTeamsArray().has_value(); }, 5000));
    EXPECT_EQ(markedRows(picker->tableView()), QList<int> {});
    EXPECT_FALSE(saveEnabled(picker));
    // The tap may well be refused, so its result is ignored. What counts is that no warning
    // appears for a club that was never chosen.
    driver.tapRightBarButton(navigation.get());
    EXPECT_EQ(driver.visibleAlert(), nullptr);

    ASSERT_TRUE(driver.tapRow(picker->tableView(), { 0, 1 }));
    EXPECT_TRUE(saveEnabled(picker));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(driver.tapAlertButton(1));
    ASSERT_TRUE(backOnProfile());
    ASSERT_TRUE(user->team);
    EXPECT_EQ(user->team->team_id, serverFields().value(QStringLiteral("team_id")).toString());
    EXPECT_EQ(requestsOf(QStringLiteral("updateUser")), 1);
}

TEST_F(Pickers, ACountryWithoutAFlagShowsItsNameAlone)
{
    open();
    TaskFault list;
    list.status = 200;
    // The first entry has a flag, the second a code without an image, and the third a code that is
    // not a plain pair of letters. Put into the flag path as it stands, "../nm" would lead out of
    // the country folder.
    list.body = R"({"query":1,"country":[{"country_id":"1","country_name":"Northmarch","country_code":"NM"},{"country_id":"9","country_name":"Nowhere","country_code":"XQ"},{"country_id":"8","country_name":"Odd","country_code":"../nm"}]})";
    server->setTaskFault(QStringLiteral("getCountry"), list);
    auto *picker = openLoaded<userCountryEdit>({ 0, 3 });
    ASSERT_NE(picker, nullptr);
    kit::TableView *table = picker->tableView();
    ASSERT_EQ(driver.numberOfRows(table, 0), 3);
    // Shows that flags do appear with this list, so the missing images in the other two rows come
    // from their codes.
    EXPECT_FALSE(driver.cell(table, { 0, 0 })->imageView()->image().isNull());
    EXPECT_EQ(driver.cellText(table, { 0, 0 }), QStringLiteral("Northmarch"));
    const struct { int row; const char *name; } unflagged[] = { { 1, "Nowhere" }, { 2, "Odd" } };
    for (const auto &c : unflagged) {
        EXPECT_TRUE(driver.cell(table, { 0, c.row })->imageView()->image().isNull()) << c.name;
        EXPECT_EQ(driver.cellText(table, { 0, c.row }), QLatin1String(c.name));
    }
}

// While a save is under way a tap moves no mark; a save that fails on the
// way says so and leaves the picker free to choose again.
struct SaveFailureCase {
    const char *name;
    kit::IndexPath profileRow;
    // True where Save first asks for confirmation, as the club picker does; the test then has to
    // press button 1 before any request goes out.
    bool warnsFirst;
};
void PrintTo(const SaveFailureCase &c, std::ostream *os) { *os << c.name; }

class PickerSaveFailure : public Pickers, public ::testing::WithParamInterface<SaveFailureCase> { };

TEST_P(PickerSaveFailure, NoTapMovesTheMarkWhileSavingAndAFailureAlertsAndFreesThePicker)
{
    const SaveFailureCase &c = GetParam();
    open();
    // The whole account is kept, so the comparison after the failure notices a change in any
    // field, not just in the one being saved.
    const QJsonObject before = serverFields();
    server->setTaskFault(QStringLiteral("updateUser"), failing());
    auto *picker = openLoaded<userEdit>(c.profileRow);
    ASSERT_NE(picker, nullptr);
    kit::TableView *table = picker->tableView();
    // The test taps rows 2 and 4, so at least five rows are needed. A picker still showing its
    // loading row stops here.
    ASSERT_GT(driver.numberOfRows(table, 0), 4);
    ASSERT_TRUE(driver.tapRow(table, { 0, 2 }));
    ASSERT_EQ(markedRows(table), QList<int> { 2 });
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    if (c.warnsFirst) {
        ASSERT_TRUE(driver.tapAlertButton(1));
    }

    // Row 4 can be tapped but must not take the mark, or the picker would show a different choice
    // from the one being sent.
    ASSERT_TRUE(driver.tapRow(table, { 0, 4 }));
    EXPECT_EQ(markedRows(table), QList<int> { 2 });

    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.visibleAlert() != nullptr; }, 10000));
    EXPECT_EQ(alertTitle(), localized("UIAlertViewTitleConnectionFailedError"));
    EXPECT_EQ(driver.visibleAlert()->message(), localized("UIAlertViewBodyConnectionFailedError"));
    ASSERT_TRUE(driver.tapAlertButton(0));
    EXPECT_EQ(navigation->topViewController(), picker);
    // The failed request is counted as well. Exactly one means that the picker did not try again
    // by itself.
    EXPECT_EQ(requestsOf(QStringLiteral("updateUser")), 1);
    EXPECT_EQ(serverFields(), before);

    // The same tap that was ignored during the save now moves the mark, which shows that the
    // picker has been released.
    ASSERT_TRUE(driver.tapRow(table, { 0, 4 }));
    EXPECT_EQ(markedRows(table), QList<int> { 4 });
    EXPECT_TRUE(saveEnabled(picker));
}

INSTANTIATE_TEST_SUITE_P(Pickers, PickerSaveFailure,
    ::testing::Values(SaveFailureCase { "Country", { 0, 3 }, false }, SaveFailureCase { "Club", { 0, 5 }, true }),
    [](const auto &info) { return std::string(info.param.name); });

// Every club row shows the club's emblem, name and town in their places, at
// the device's row height and on the alternating background.
class ClubPickerRows : public Pickers, public ::testing::WithParamInterface<kit::Device::Profile> {
protected:
    // The device profile is shared by the whole process. Left on Tablet, it would give later tests
    // rows of height 122 where they expect 65. The base class is torn down first, while the tested
    // profile is still in force.
    void TearDown() override
    {
        Pickers::TearDown();
        kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
    }
};

TEST_P(ClubPickerRows, ShowEachClubsEmblemNameAndTown)
{
    const bool tablet = GetParam() == kit::Device::Profile::Tablet;
    // Set before the screens are opened, so that they are built for the device under test from the
    // start.
    kit::Device::currentDevice().setProfile(GetParam());
    open();
    TaskFault clubs;
    clubs.status = 200;
    // Names and towns differ from the aliases, so a row that mixes them up is noticed. The emblem
    // goes by team_alias: Quayside shows the image called arnsholm.
    clubs.body = R"({"query":1,"team":[)"
                 R"({"team_id":"21","team_alias":"arnsholm","team_name":"Quayside","town":"Lowtide"},)"
                 R"({"team_id":"22","team_alias":"brennock","team_name":"Millstone","town":"Weirford"},)"
                 R"({"team_id":"23","team_alias":"corrowmere","team_name":"Lakeview","town":"Reedham"}]})";
    server->setTaskFault(QStringLiteral("getTeam"), clubs);
    auto *picker = openLoaded<userTeamEdit>({ 0, 5 });
    ASSERT_NE(picker, nullptr);
    kit::TableView *table = picker->tableView();
    const struct {
        const char *name, *town, *emblem;
        // Even rows are light grey and odd rows white, so three rows are enough to see the pattern
        // come round again.
        QColor background;
    } rows[] = {
        { "Quayside", "Lowtide", "arnsholm", QColor(245, 245, 245) },
        { "Millstone", "Weirford", "brennock", QColor(Qt::white) },
        { "Lakeview", "Reedham", "corrowmere", QColor(245, 245, 245) },
    };
    ASSERT_EQ(driver.numberOfRows(table, 0), 3);
    for (int row = 0; row < 3; ++row) {
        const kit::IndexPath path { 0, row };
        EXPECT_EQ(driver.cellText(table, path), QString::fromUtf8(rows[row].name)) << row;
        EXPECT_EQ(driver.cellDetail(table, path), QString::fromUtf8(rows[row].town)) << row;
        const kit::Image emblem = kit::Image::named(QStringLiteral("soccer.bundle/team/%1%2.png").arg(QString::fromLatin1(rows[row].emblem), tablet ? QStringLiteral("@1x") : QString()));
        ASSERT_FALSE(emblem.isNull()) << row;
        EXPECT_EQ(driver.cell(table, path)->imageView()->image().toQImage(), emblem.toQImage()) << row;
        EXPECT_EQ(driver.rowHeight(table, path), tablet ? 122 : 65) << row;
        EXPECT_EQ(driver.cell(table, path)->backgroundColor().toQColor(), rows[row].background) << row;
        // The user's club is not among them: nothing is marked.
        EXPECT_EQ(driver.accessory(table, path), kit::TableViewCell::AccessoryType::None) << row;
    }
}

// Runs the whole test once per device profile; the lambda turns the enum value into a readable
// test name.
INSTANTIATE_TEST_SUITE_P(Devices, ClubPickerRows, ::testing::Values(kit::Device::Profile::Phone, kit::Device::Profile::Tablet),
    [](const auto &info) { return std::string(info.param == kit::Device::Profile::Tablet ? "Tablet" : "Phone"); });
