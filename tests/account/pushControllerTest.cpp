// The push settings list and its two editors through the UI driver, against
// the in-process sample server.
#include "AccountTestSupport.h"
#include "account/PushSettings.h"
#include "account/pushController.h"
#include "account/pushSwitchEdit.h"
#include "account/pushTeamEdit.h"
#include "league/Team.h"

#include "app/KaldoAppDelegate.h"
#include "support/KaldoServerFixture.h"
#include "support/UIDriver.h"

#include <kit/foundation/DeviceIdentifier.h>
#include <kit/foundation/Strings.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/Switch.h>
#include <kit/ui/TableView.h>
#include <kit/ui/Window.h>

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace AccountTest;

namespace {

// Taps through the push settings list, the switch editor and the club picker as a user would, and
// checks each outcome on screen, in the shared settings object and in the server's record. open()
// has to run first: it registers the account, fills the settings from the server and puts the list
// in the window that the other helpers drive. A change then makes a round trip: an editor is
// pushed, sends its update, and pops back to the list on success. Faults set on the server by task
// name delay or fail a chosen request, and pushRequests() tells how many updates went out.
class PushSettingsScreens : public ::testing::Test {
protected:
    // The settings as the server holds them for the account, master switch
    // off and no club (the bare sample account).
    void open(const char *fromUdid = bareUdid)
    {
        // The server's account and the device get the same password, so the updates sent later can
        // sign in.
        addSampleAccountForThisDevice(server, QStringLiteral("pw"), fromUdid);
        setStoredPassword(QStringLiteral("pw"));
        settings = std::make_shared<PushSettings>();
        // The starting values come from the record under fromUdid, while serverPush() reads the
        // one under this device's identifier, which is where the updates land.
        settings->initWithFieldsDictionary(server->accounts().fields(QString::fromLatin1(fromUdid)).value(QStringLiteral("push_team")).toVariant());
        // List and test share this one settings object: a test can set a field and reload the
        // table, and a saved edit can be read back from it.
        list = pushController::initWithWithSettings(settings);
        navigation = kit::ViewController::create<kit::NavigationController>(list);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        // A failed ASSERT here returns from open() alone, which is also why the helper has to
        // return void.
        ASSERT_TRUE(UIDriver::runUntil([&] { return list->isViewOnScreen(); }));
        ASSERT_TRUE(UIDriver::waitForAnimations());
    }
    void TearDown() override
    {
        // A failed test may leave alerts up, and closing one may uncover another, so this loops
        // until none is left.
        while (driver.visibleAlert())
            driver.tapAlertButton(0);
        // The stored password lives outside the fixture and would carry over into the next test.
        setStoredPassword(std::nullopt);
    }
    template <class T>
    T *shownEditor()
    {
        // Null while another screen is on top or the editor is not on screen yet, so this can be
        // polled inside runUntil. The raw pointer keeps nothing alive; callers stop using it once
        // the list is back.
        T *top = dynamic_cast<T *>(navigation->topViewController());
        return top && top->isViewOnScreen() ? top : nullptr;
    }
    bool backOnList()
    {
        // An editor leaves by itself once its save is accepted, so after a save this waits for the
        // server's answer as well as the pop. That makes a true result the sign of an accepted
        // change.
        return UIDriver::runUntil([&] { return navigation->topViewController() == list.get() && list->isViewOnScreen(); }, 5000)
            && UIDriver::waitForAnimations();
    }
    // Without a push_team object this gives an empty one, whose values read as empty strings, so a
    // comparison fails instead of crashing.
    QJsonObject serverPush() { return server->accounts().fields(kit::DeviceIdentifier::identifier()).value(QStringLiteral("push_team")).toObject(); }
    int pushRequests()
    {
        // Matched by the task field, so requests for the club list do not count. Failed updates do
        // count: a refused one and its retry make 2. The server is new for each test, so the count
        // starts at 0.
        int count = 0;
        for (const RecordedRequest &request : server->http().requests())
            count += request.formValue(QStringLiteral("task")) == QLatin1String("updatePushTeam") ? 1 : 0;
        return count;
    }
    // Opens the switch of a row, flips it and waits for the answer.
    pushSwitchEdit *flip(const kit::IndexPath &row)
    {
        // If the tap finds no row there is nothing to wait for, and the short circuit returns null
        // at once.
        if (!driver.tapRow(list->tableView(), row) || !UIDriver::runUntil([&] { return shownEditor<pushSwitchEdit>() != nullptr; }))
            return nullptr;
        UIDriver::waitForAnimations();
        pushSwitchEdit *editor = shownEditor<pushSwitchEdit>();
        // The editor's switch is the accessory of its first row. The pointer is fetched again
        // after the animation, so an editor that has left by then gives null.
        if (!editor || !driver.tapAccessory(editor->tableView(), { 0, 0 }))
            return nullptr;
        // Returned right after the tap, with the update possibly still in flight, so callers wait
        // for backOnList() or for isLoading() to end.
        return editor;
    }

    // Members are built from the top down and released from the bottom up: the screens and
    // settings are let go first, then the driver, the window, the server and last the app. The
    // driver takes the window's address, so the window has to stand above it.
    KaldoAppDelegate app;
    KaldoServerFixture server;
    kit::Window window;
    UIDriver driver { &window };
    std::shared_ptr<PushSettings> settings;
    std::shared_ptr<pushController> list;
    std::shared_ptr<kit::NavigationController> navigation;
};

} // namespace

// Turns the master switch on, changes one event, then turns the master switch off, following the
// section count from 1 to 3 and back to 1.
TEST_F(PushSettingsScreens, TheMasterSwitchBringsTheClubAndEventSectionsAndBack)
{
    open();
    kit::TableView *table = list->tableView();
    // Asserted rather than expected, because the cell checks that follow need the section to
    // exist.
    ASSERT_EQ(driver.numberOfSections(table), 1);
    EXPECT_EQ(list->title(), localized("NSLocalizedStringSectionTitlePushSettings"));
    EXPECT_EQ(driver.cellText(table, { 0, 0 }), localized("NSLocalizedStringPushSettingsActive"));
    EXPECT_EQ(driver.cellDetail(table, { 0, 0 }), localized("NSLocalizedStringPushSettingsDisabled"));

    pushSwitchEdit *editor = flip({ 0, 0 });
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), localized("NSLocalizedStringPushSettingsActive"));
    // The change goes at once; the loading row stands in for the switch.
    EXPECT_TRUE(editor->isLoading());
    ASSERT_TRUE(backOnList());
    // Looked at after the return to the list, when the server has answered. The record proves the
    // update arrived, and the settings object proves the editor wrote the accepted value back.
    EXPECT_EQ(serverPush().value(QStringLiteral("active")).toString(), QStringLiteral("enabled"));
    EXPECT_EQ(settings->active, QStringLiteral("enabled"));

    // The table pointer taken at the start still serves: the same table grows from the master
    // switch alone to master switch, club and events.
    ASSERT_EQ(driver.numberOfSections(table), 3);
    EXPECT_EQ(driver.cellDetail(table, { 0, 0 }), localized("NSLocalizedStringPushSettingsEnabled"));
    EXPECT_EQ(driver.cellText(table, { 1, 0 }), localized("NSLocalizedStringTeam"));
    EXPECT_EQ(driver.cellDetail(table, { 1, 0 }), localized("NSLocalizedStringNotSelected"));
    ASSERT_EQ(driver.numberOfRows(table, 2), 7);
    // In the order of the rows, so the index into this array is the row number in section 2.
    const char *events[] = { "NSLocalizedStringPushSettingsGoal", "NSLocalizedStringPushSettingsPenalty", "NSLocalizedStringPushSettingsSubstitution",
        "NSLocalizedStringPushSettingsRed", "NSLocalizedStringPushSettingsYellow", "NSLocalizedStringPushSettingsMatchStart",
        "NSLocalizedStringPushSettingsMatchFullTime" };
    for (int row = 0; row < 7; ++row) {
        EXPECT_EQ(driver.cellText(table, { 2, row }), localized(events[row]));
        // Missing from the record: off.
        EXPECT_EQ(driver.cellDetail(table, { 2, row }), localized("NSLocalizedStringPushSettingsDisabled"));
    }

    // An event switch: only its row changes.
    ASSERT_NE(flip({ 2, 4 }), nullptr);
    // Row 4 counts from 0, so it is the fifth event, yellow.
    ASSERT_TRUE(backOnList());
    EXPECT_EQ(serverPush().value(QStringLiteral("yellow")).toString(), QStringLiteral("enabled"));
    EXPECT_EQ(driver.cellDetail(table, { 2, 4 }), localized("NSLocalizedStringPushSettingsEnabled"));

    // Off again: the two sections go.
    editor = flip({ 0, 0 });
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(backOnList());
    EXPECT_EQ(serverPush().value(QStringLiteral("active")).toString(), QStringLiteral("disabled"));
    EXPECT_EQ(driver.numberOfSections(table), 1);
    // Master on, yellow on, master off: one update for each flip, and none for coming back to the
    // list.
    EXPECT_EQ(pushRequests(), 3);
}

// Each event row reads its own switch: over three patterns every row has
// its own sequence of on and off, so rows that swapped fields would show it.
TEST_F(PushSettingsScreens, EachEventRowShowsItsOwnStateAndTheFollowedClubItsName)
{
    open();
    kit::TableView *table = list->tableView();
    const char *events[] = { "NSLocalizedStringPushSettingsGoal", "NSLocalizedStringPushSettingsPenalty", "NSLocalizedStringPushSettingsSubstitution",
        "NSLocalizedStringPushSettingsRed", "NSLocalizedStringPushSettingsYellow", "NSLocalizedStringPushSettingsMatchStart",
        "NSLocalizedStringPushSettingsMatchFullTime" };
    // Pointers into the shared settings, in the same order as the names above. Writing through
    // them changes what the list reads, without an editor or a request.
    QString *fields[] = { &settings->goal, &settings->penalty, &settings->substitution, &settings->red, &settings->yellow, &settings->match_start,
        &settings->match_full_time };
    // With the master switch off the club and event sections would be missing, and there would be
    // no rows to compare.
    settings->active = PushSettings::enabledValue();
    settings->team = std::make_shared<Team>();
    settings->team->team_id = QStringLiteral("3");
    settings->team->team_name = QStringLiteral("Lakeview");
    // Row numbers plus one run from 1 to 7, and each round shows one binary digit of them, lowest
    // first. Row 0 (1 = 001) goes on, off, off; row 4 (5 = 101) goes on, off, on; row 6 (7 = 111)
    // stays on. No two rows share a sequence and none is off throughout.
    for (int bit = 0; bit < 3; ++bit) {
        for (int row = 0; row < 7; ++row)
            *fields[row] = ((row + 1) >> bit) & 1 ? PushSettings::enabledValue() : PushSettings::disabledValue();
        // The fields are written behind the list's back, so the table has to be told to read them
        // again.
        list->tableView()->reloadData();
        ASSERT_EQ(driver.numberOfSections(table), 3);
        EXPECT_EQ(driver.cellDetail(table, { 0, 0 }), localized("NSLocalizedStringPushSettingsEnabled"));
        EXPECT_EQ(driver.cellDetail(table, { 1, 0 }), QStringLiteral("Lakeview"));
        ASSERT_EQ(driver.numberOfRows(table, 2), 7);
        for (int row = 0; row < 7; ++row) {
            EXPECT_EQ(driver.cellText(table, { 2, row }), localized(events[row])) << row;
            // Worked out again from the row number rather than read from the field, so the
            // expectation does not depend on the settings object.
            const bool on = ((row + 1) >> bit) & 1;
            EXPECT_EQ(driver.cellDetail(table, { 2, row }), localized(on ? "NSLocalizedStringPushSettingsEnabled" : "NSLocalizedStringPushSettingsDisabled"))
                << "bit " << bit << " row " << row;
        }
    }
}

// One way for the update to fail, and whether the user gets an alert for it.
struct SwitchFailureCase {
    const char *name;
    TaskFault fault;
    // True for the failed connection alone; the two replies with status 200 put the switch back
    // without a word.
    bool alert;
};
// GoogleTest finds this by the argument's type and prints the case by name; otherwise it would
// dump the struct's bytes.
void PrintTo(const SwitchFailureCase &c, std::ostream *os) { *os << c.name; }

TaskFault faultReply(int status, const QByteArray &body)
{
    TaskFault fault;
    fault.status = status;
    fault.body = body;
    // Used up by one reply, so the second attempt in the same test reaches the real sample server.
    fault.times = 1;
    return fault;
}

// WithParamInterface rather than TestWithParam, which would bring in ::testing::Test a second time
// beside the fixture's own base.
class PushSwitchFailure : public PushSettingsScreens, public ::testing::WithParamInterface<SwitchFailureCase> { };

TEST_P(PushSwitchFailure, PutsTheSwitchBackAndLetsTheUserTryAgain)
{
    open();
    // The fault needs to be in place before the flip, which sends its update at once.
    server->setTaskFault(QStringLiteral("updatePushTeam"), GetParam().fault);
    pushSwitchEdit *editor = flip({ 0, 0 });
    ASSERT_NE(editor, nullptr);
    // A failed save leaves the editor on screen, so the end of loading is the event to wait for,
    // not the return to the list.
    ASSERT_TRUE(UIDriver::runUntil([&] { return !editor->isLoading(); }, 5000));
    EXPECT_FALSE(editor->switchControl()->isOn());
    EXPECT_EQ(navigation->topViewController(), editor);
    // Checked in both directions: an alert missing after the server error fails, and so does one
    // raised for a refusal.
    EXPECT_EQ(driver.visibleAlert() != nullptr, GetParam().alert);
    if (driver.visibleAlert()) {
        EXPECT_EQ(driver.visibleAlert()->title(), localized("UIAlertViewTitleConnectionFailedError"));
    }
    // Alerts are cleared first so that the next tap goes to the editor.
    while (driver.visibleAlert())
        driver.tapAlertButton(0);
    // Putting the switch back sent nothing, and the list is untouched.
    EXPECT_EQ(pushRequests(), 1);
    EXPECT_EQ(settings->active, QStringLiteral("disabled"));

    // The fault has lapsed: a new change sends a new request and goes through.
    ASSERT_TRUE(driver.tapAccessory(editor->tableView(), { 0, 0 }));
    ASSERT_TRUE(backOnList());
    EXPECT_EQ(pushRequests(), 2);
    // Three sections mean that the retry turned the master switch on: the switch really had gone
    // back to off, and the tap flipped it from there.
    EXPECT_EQ(driver.numberOfSections(list->tableView()), 3);
}

// NotSignedIn and Refused arrive with status 200, so the failure has to be read from the JSON
// body. The names become part of the test names, which is why they hold letters only.
INSTANTIATE_TEST_SUITE_P(Replies, PushSwitchFailure,
    ::testing::Values(SwitchFailureCase { "ServerError", faultReply(500, ""), true },
        SwitchFailureCase { "NotSignedIn", faultReply(200, R"({"auth":0,"query":1})"), false },
        SwitchFailureCase { "Refused", faultReply(200, R"({"auth":1,"query":-2})"), false }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PushSettingsScreens, TheClubPickerSavesOnlyAMarkedClub)
{
    TaskFault slowClubs;
    // Holds the club list back long enough to look at the picker while it is still loading.
    slowClubs.delayMs = 300;
    server->setTaskFault(QStringLiteral("getTeam"), slowClubs);
    open();
    // Set on the local object alone, which is enough for the club row to appear; the server's
    // master switch stays as it was.
    settings->active = PushSettings::enabledValue();
    list->tableView()->reloadData();
    ASSERT_TRUE(driver.tapRow(list->tableView(), { 1, 0 }));
    ASSERT_TRUE(UIDriver::runUntil([&] { return shownEditor<pushTeamEdit>() != nullptr; }));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    pushTeamEdit *picker = shownEditor<pushTeamEdit>();
    EXPECT_EQ(picker->title(), localized("NSLocalizedStringTeam"));
    kit::TableView *table = picker->tableView();

    // Loading: one row, which marks nothing; with no club marked there is
    // nothing to save.
    ASSERT_EQ(driver.numberOfRows(table, 0), 1);
    ASSERT_TRUE(driver.tapRow(table, { 0, 0 }));
    // The tap itself is delivered, but the loading row stands for no club, so the selection stays
    // null and Save stays off.
    EXPECT_EQ(picker->selected_team(), nullptr);
    EXPECT_FALSE(picker->navigationItem()->rightBarButtonItem()->isEnabled());

    // The array has no value until the clubs have arrived, which separates a list still loading
    // from an empty one.
    ASSERT_TRUE(UIDriver::runUntil([&] { return picker->userTeamsArray().has_value(); }, 5000));
    ASSERT_EQ(driver.numberOfRows(table, 0), 12);
    EXPECT_EQ(driver.rowHeight(table, { 0, 0 }), 65);
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(driver.accessory(table, { 0, row }), kit::TableViewCell::AccessoryType::None);
        // Even rows (the first included) light grey, odd ones white.
        EXPECT_EQ(driver.cell(table, { 0, row })->backgroundColor().toQColor(), row % 2 == 0 ? QColor(245, 245, 245) : QColor(Qt::white)) << row;
    }
    // A loaded list is not yet a choice: this account follows no club, so Save waits for a mark.
    EXPECT_FALSE(picker->navigationItem()->rightBarButtonItem()->isEnabled());

    ASSERT_TRUE(driver.tapRow(table, { 0, 2 }));
    // A shared pointer of the test's own, so the club can still be compared after the picker has
    // gone.
    const std::shared_ptr<Team> chosen = picker->userTeamsArray()->at(2);
    EXPECT_EQ(driver.accessory(table, { 0, 2 }), kit::TableViewCell::AccessoryType::Checkmark);
    EXPECT_EQ(driver.cellText(table, { 0, 2 }), chosen->team_name);
    ASSERT_TRUE(picker->navigationItem()->rightBarButtonItem()->isEnabled());
    // Marking another row has to clear the first. The next tap goes back to row 2, so the club
    // saved is the one held in chosen.
    ASSERT_TRUE(driver.tapRow(table, { 0, 3 }));
    EXPECT_EQ(driver.accessory(table, { 0, 2 }), kit::TableViewCell::AccessoryType::None);
    ASSERT_TRUE(driver.tapRow(table, { 0, 2 }));

    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    EXPECT_TRUE(picker->loaderActive());
    // Save goes off as soon as it is tapped, so a second tap cannot send the club again.
    EXPECT_FALSE(picker->navigationItem()->rightBarButtonItem()->isEnabled());
    ASSERT_TRUE(backOnList());
    EXPECT_EQ(serverPush().value(QStringLiteral("team_id")).toString(), chosen->team_id);
    // The account started without a club, so the pointer is checked before it is followed.
    ASSERT_TRUE(settings->team);
    EXPECT_EQ(settings->team->team_id, chosen->team_id);
    EXPECT_EQ(driver.cellDetail(list->tableView(), { 1, 0 }), chosen->team_name);
}

// While the club is being sent a tap moves no mark; a send that fails on
// the way says so and leaves the picker free to choose and save again.
TEST_F(PushSettingsScreens, TheClubPickerTakesNoTapWhileSavingAndAFailedSaveAlertsAndFreesIt)
{
    open();
    TaskFault failing;
    failing.status = 500;
    failing.body = QByteArray();
    // The first save fails and the second, later in this test, gets the real answer.
    failing.times = 1;
    server->setTaskFault(QStringLiteral("updatePushTeam"), failing);
    settings->active = PushSettings::enabledValue();
    list->tableView()->reloadData();
    ASSERT_TRUE(driver.tapRow(list->tableView(), { 1, 0 }));
    ASSERT_TRUE(UIDriver::runUntil([&] { auto *p = shownEditor<pushTeamEdit>(); return p && p->userTeamsArray().has_value(); }, 5000));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    pushTeamEdit *picker = shownEditor<pushTeamEdit>();
    kit::TableView *table = picker->tableView();
    // Collects the rows with a checkmark afresh on each call, so a second mark left behind would
    // show as an extra entry.
    const auto marks = [&] {
        QList<int> rows;
        for (int row = 0; row < driver.numberOfRows(table, 0); ++row)
            if (driver.accessory(table, { 0, row }) == kit::TableViewCell::AccessoryType::Checkmark)
                rows << row;
        return rows;
    };
    ASSERT_TRUE(driver.tapRow(table, { 0, 2 }));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // No wait between Save and this tap, so it falls while the update is on its way. The row takes
    // the tap, yet mark and selection both stay on row 2.
    ASSERT_TRUE(driver.tapRow(table, { 0, 4 }));
    EXPECT_EQ(marks(), QList<int> { 2 });
    EXPECT_EQ(picker->selected_team(), picker->userTeamsArray()->at(2));

    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.visibleAlert() != nullptr; }, 10000));
    EXPECT_EQ(driver.visibleAlert()->title(), localized("UIAlertViewTitleConnectionFailedError"));
    EXPECT_EQ(driver.visibleAlert()->message(), localized("UIAlertViewBodyConnectionFailedError"));
    ASSERT_TRUE(driver.tapAlertButton(0));
    EXPECT_EQ(navigation->topViewController(), picker);
    // The picked club reaches the shared settings on success, so after the failure there is still
    // none.
    EXPECT_FALSE(settings->team);

    // The same tap that did nothing during the save now moves the mark from row 2 to row 4.
    ASSERT_TRUE(driver.tapRow(table, { 0, 4 }));
    EXPECT_EQ(marks(), QList<int> { 4 });
    const std::shared_ptr<Team> chosen = picker->userTeamsArray()->at(4);
    ASSERT_TRUE(picker->navigationItem()->rightBarButtonItem()->isEnabled());
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(backOnList());
    // The failed save and the good one; the tap made in between sent nothing.
    EXPECT_EQ(pushRequests(), 2);
    EXPECT_EQ(serverPush().value(QStringLiteral("team_id")).toString(), chosen->team_id);
}

TEST_F(PushSettingsScreens, TheFollowedClubIsMarkedAndCancelSendsNothing)
{
    // The master switch is already on in this account's record, so three sections appear without
    // setting active here.
    open(sampleUdid);
    settings->team = std::make_shared<Team>();
    settings->team->team_id = QStringLiteral("1");
    settings->team->team_name = QStringLiteral("Arnsholm");
    list->tableView()->reloadData();
    ASSERT_EQ(driver.numberOfSections(list->tableView()), 3);
    ASSERT_TRUE(driver.tapRow(list->tableView(), { 1, 0 }));
    ASSERT_TRUE(UIDriver::runUntil([&] { auto *p = shownEditor<pushTeamEdit>(); return p && p->userTeamsArray().has_value(); }, 5000));
    ASSERT_TRUE(UIDriver::waitForAnimations());
    pushTeamEdit *picker = shownEditor<pushTeamEdit>();
    // Stays -1 when no row is marked, which the check below turns into a failure before it is used
    // as an index.
    int marked = -1;
    for (int row = 0; row < driver.numberOfRows(picker->tableView(), 0); ++row)
        if (driver.accessory(picker->tableView(), { 0, row }) == kit::TableViewCell::AccessoryType::Checkmark)
            marked = row;
    ASSERT_GE(marked, 0);
    EXPECT_EQ(picker->userTeamsArray()->at(marked)->team_id, QStringLiteral("1"));
    // The followed club counts as a mark, so Save is ready without any tap.
    EXPECT_TRUE(picker->navigationItem()->rightBarButtonItem()->isEnabled());
    ASSERT_TRUE(driver.tapLeftBarButton(navigation.get()));
    ASSERT_TRUE(backOnList());
    EXPECT_EQ(pushRequests(), 0);
}

// While a change is being sent, another change of the switch is undone at
// once and sends nothing.
TEST_F(PushSettingsScreens, TheSwitchTakesOneChangeAtATime)
{
    open();
    TaskFault slow;
    // Keeps the first update in flight for half a second, time enough to attempt the second
    // change.
    slow.delayMs = 500;
    server->setTaskFault(QStringLiteral("updatePushTeam"), slow);
    pushSwitchEdit *editor = flip({ 0, 0 });
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isLoading());
    kit::Switch *control = editor->switchControl();
    ASSERT_TRUE(control->isOn());
    // As a tap does: the switch flips, then tells its actions.
    control->setOn(false);
    control->sendActions(kit::ControlEvent::ValueChanged);
    // Back to on, the value being sent, so the switch agrees with what the server is about to
    // confirm.
    EXPECT_TRUE(control->isOn());
    ASSERT_TRUE(backOnList());
    // The second change was dropped, not queued: nothing more is sent after the first answer.
    EXPECT_EQ(pushRequests(), 1);
    EXPECT_EQ(settings->active, QStringLiteral("enabled"));
}
