// The profile and its text-field editor against the sample server.
#include "ProfileScreenTest.h"
#include "account/User.h"
#include "account/userTextFieldEdit.h"
#include "league/Team.h"

#include <kit/foundation/DeviceIdentifier.h>
#include <kit/foundation/Strings.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/TableView.h>
#include <kit/ui/TextField.h>

#include <QJsonObject>

using namespace AccountTest;

// Opens one account after another in the same test and compares the whole table each time, so a
// value left over from the account before shows up as a mismatch.
TEST_F(ProfileScreen, ShowsTheFieldsAndRequiredWhereAFieldThatMustBeSetIsEmpty)
{
    // The values stand in row order, so the index in the list is the row number. A null last entry
    // means the club name is taken from the loaded user; an empty phone or city is expected to
    // show as an empty detail, not as the "required" text.
    struct Case {
        const char *udid;
        QStringList values; // nickname, phone, e-mail, country, city, club
    };
    const QString required = localized("NSLocalizedStringRequired");
    // The sample account with a town, country and club unlike any other
    // field, so a row showing another row's field shows it.
    const char *distinctUdid = "d15t1nc7f1e1d5000000000000000000";
    // Starting from a copy of the sample account keeps nickname, phone and e-mail equal to the
    // first case; just the three inserted fields differ. Country id 4 has to come out as Valmoria
    // and team id 3 as Corrowmere, so the ids must be resolved to names.
    QJsonObject distinct = server->accounts().fields(QString::fromLatin1(sampleUdid));
    distinct.insert(QStringLiteral("town"), QStringLiteral("Saltmere"));
    distinct.insert(QStringLiteral("country_id"), QStringLiteral("4"));
    distinct.insert(QStringLiteral("team_id"), QStringLiteral("3"));
    server->accounts().add(QString::fromLatin1(distinctUdid), QStringLiteral("pw"), distinct);
    const Case cases[] = {
        { sampleUdid, { QStringLiteral("Harbour Fan"), QStringLiteral("+00-101-555-7788"), QStringLiteral("harbourfan@example.test"),
                          QStringLiteral("Northmarch"), QStringLiteral("Arnsholm"), QString() } },
        { distinctUdid, { QStringLiteral("Harbour Fan"), QStringLiteral("+00-101-555-7788"), QStringLiteral("harbourfan@example.test"),
                            QStringLiteral("Valmoria"), QStringLiteral("Saltmere"), QStringLiteral("Corrowmere") } },
        { bareUdid, { required, QString(), required, required, QString(), required } },
    };
    for (const Case &c : cases) {
        open(c.udid);
        kit::TableView *table = profile->tableView();
        ASSERT_EQ(driver.numberOfSections(table), 3);
        ASSERT_EQ(driver.numberOfRows(table, 0), 6);
        // A copy, because the case is const and the last entry may be filled in. The bare account
        // ends in the "required" text, which is not null, so its team pointer is never followed
        // here.
        QStringList values = c.values;
        if (values.last().isNull())
            values.last() = user->team->team_name;
        // Same order as the values: row 3 pairs the country caption with values.at(3), for
        // example.
        const char *captions[] = { "NSLocalizedStringNickname", "NSLocalizedStringPhone", "NSLocalizedStringEmail", "NSLocalizedStringCountry",
            "NSLocalizedStringCity", "NSLocalizedStringTeam" };
        for (int row = 0; row < 6; ++row) {
            EXPECT_EQ(driver.cellText(table, { 0, row }), localized(captions[row])) << c.udid;
            EXPECT_EQ(driver.cellDetail(table, { 0, row }), values.at(row)) << c.udid << " row " << row;
            EXPECT_EQ(driver.accessory(table, { 0, row }), kit::TableViewCell::AccessoryType::DisclosureIndicator);
        }
        EXPECT_EQ(driver.headerTitle(table, 0), localized("NSLocalizedStringSectionTitlePersonalInformation"));
        EXPECT_EQ(driver.footerTitle(table, 0), localized("NSLocalizedStringSectionFooterChangeTeam24h"));
        EXPECT_EQ(driver.footerTitle(table, 1), localized("NSLocalizedStringSectionFooterChangeLanguage"));
        // The device's choice (the phone's language), not the server's "English".
        EXPECT_EQ(driver.cellDetail(table, { 1, 0 }), localized("NSLocalizedStringUsePhoneLanguage"));
        EXPECT_EQ(driver.cellText(table, { 2, 0 }), localized("NSLocalizedStringSectionTitlePushSettings"));
        EXPECT_EQ(profile->title(), QString());
    }
}

// Follows one save from typing to the stored account, checking the user object both before and
// after the reply, then repeats the save for the city.
TEST_F(ProfileScreen, TheTextEditorChangesTheFieldOnlyOnceTheServerAccepted)
{
    open();
    auto *editor = openEditor<userTextFieldEdit>({ 0, 0 });
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), localized("NSLocalizedStringNickname"));
    kit::TextField *field = editor->nameTextField();
    EXPECT_EQ(field->text(), QStringLiteral("Harbour Fan"));
    EXPECT_TRUE(field->isFirstResponder());

    // Emptied first, so that the text checked below is what was typed and not a mix with the old
    // nickname.
    field->setText(QString());
    // The ampersand and the spaces have a meaning of their own in form data. The name read back
    // from the server at the end matches only if they were escaped on the way.
    ASSERT_TRUE(driver.typeText(field, QStringLiteral("Quay & Stand")));
    ASSERT_EQ(field->text(), QStringLiteral("Quay & Stand"));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // Checked straight after the tap, before the test waits for the reply: field and button are
    // locked, and the user still has the old name.
    EXPECT_FALSE(field->isEnabled());
    EXPECT_FALSE(editor->navigationItem()->rightBarButtonItem()->isEnabled());
    EXPECT_EQ(user->username, QStringLiteral("Harbour Fan"));
    ASSERT_TRUE(backOnProfile());
    EXPECT_EQ(user->username, QStringLiteral("Quay & Stand"));
    EXPECT_EQ(driver.cellDetail(profile->tableView(), { 0, 0 }), QStringLiteral("Quay & Stand"));
    EXPECT_EQ(server->accounts().fields(kit::DeviceIdentifier::identifier()).value(QStringLiteral("username")).toString(), QStringLiteral("Quay & Stand"));

    // The city saved unchanged, then emptied: each is sent as it stands
    // (the server decides), and the profile shows what was saved.
    const struct {
        const char *name;
        bool empty;
        QString sent;
    } cityCases[] = {
        { "unchanged", false, QStringLiteral("Arnsholm") },
        { "emptied", true, QString() },
    };
    // The nickname save above was the first updateUser, so the two city saves are expected to
    // bring the count to 2 and then 3.
    int updates = 1;
    for (const auto &c : cityCases) {
        auto *city = openEditor<userTextFieldEdit>({ 0, 4 });
        ASSERT_NE(city, nullptr) << c.name;
        EXPECT_EQ(city->nameTextField()->keyboardType(), kit::TextField::KeyboardType::Default);
        if (c.empty)
            city->nameTextField()->setText(QString());
        ASSERT_TRUE(driver.tapRightBarButton(navigation.get())) << c.name;
        ASSERT_TRUE(backOnProfile()) << c.name;
        EXPECT_EQ(requestsOf(QStringLiteral("updateUser")), ++updates) << c.name;
        // Taken once the profile is back, and relies on the save being the latest request the
        // server recorded. Another request sent on return to the profile would make these form
        // checks read the wrong one.
        const RecordedRequest sent = server->http().requests().last();
        EXPECT_EQ(sent.formValue(QStringLiteral("field")), QStringLiteral("town")) << c.name;
        EXPECT_EQ(sent.formValue(QStringLiteral("value")), c.sent) << c.name;
        EXPECT_EQ(user->town, c.sent) << c.name;
        EXPECT_EQ(driver.cellDetail(profile->tableView(), { 0, 4 }), c.sent) << c.name;
    }
}

// One server answer and what the user should see of it. The reply also selects the HTTP status,
// and a null alertTitle is an expectation of its own: no alert at all.
struct EditFailureCase {
    const char *name;
    QByteArray reply; // empty: HTTP 500
    const char *alertTitle; // none: silent
};
// Lets GoogleTest print the case by name in its messages instead of dumping the bytes of the
// struct.
void PrintTo(const EditFailureCase &c, std::ostream *os) { *os << c.name; }

class TextEditFailure : public ProfileScreen, public ::testing::WithParamInterface<EditFailureCase> { };

TEST_P(TextEditFailure, KeepsTheEditorOpenWithTheTextAsTyped)
{
    open();
    TaskFault fault;
    // An empty reply gives status 500. A reply such as {"auth":1,"query":-2} goes out with status
    // 200, so there the refusal lies in the JSON alone.
    fault.status = GetParam().reply.isEmpty() ? 500 : 200;
    fault.body = GetParam().reply;
    server->setTaskFault(QStringLiteral("updateUser"), fault);
    auto *editor = openEditor<userTextFieldEdit>({ 0, 2 });
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->nameTextField()->keyboardType(), kit::TextField::KeyboardType::EmailAddress);
    editor->nameTextField()->setText(QStringLiteral("typed@example.test"));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // The field coming back to life marks the end of the request. The wait cannot be satisfied too
    // early, because tapping Save disables the field at once, as the nickname test checks.
    ASSERT_TRUE(UIDriver::runUntil([&] { return editor->nameTextField()->isEnabled(); }, 5000));

    if (GetParam().alertTitle)
        EXPECT_EQ(alertTitle(), localized(GetParam().alertTitle));
    else
        EXPECT_EQ(driver.visibleAlert(), nullptr);
    EXPECT_TRUE(editor->navigationItem()->rightBarButtonItem()->isEnabled());
    EXPECT_EQ(editor->nameTextField()->text(), QStringLiteral("typed@example.test"));
    EXPECT_EQ(navigation->topViewController(), editor);
    // The user object must keep the old address even though the editor still holds the new one.
    EXPECT_EQ(user->email, QStringLiteral("harbourfan@example.test"));
}

// OtherRefusal and NotSignedIn both carry query 0 and differ only in auth, so it is auth that
// brings up the sign-in alert. The names become part of the test names and must therefore be
// unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(Replies, TextEditFailure,
    ::testing::Values(EditFailureCase { "RefusedData", R"({"auth":1,"query":-2})", "UIAlertViewTitleQueryIncorrectDataFormatError" },
        EditFailureCase { "ClubTooSoon", R"({"auth":1,"query":-4})", nullptr },
        EditFailureCase { "OtherRefusal", R"({"auth":1,"query":0})", nullptr },
        EditFailureCase { "NotSignedIn", R"({"auth":0,"query":0})", "UIAlertViewTitleAuthFailedError" },
        EditFailureCase { "ServerError", "", "UIAlertViewTitleConnectionFailedError" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProfileScreen, CancelWhileSavingStopsTheRequestAndKeepsTheOldValue)
{
    open();
    TaskFault slow;
    // Long enough for the test to see the request arrive and cancel it while the reply is still
    // held back.
    slow.delayMs = 800;
    server->setTaskFault(QStringLiteral("updateUser"), slow);
    auto *editor = openEditor<userTextFieldEdit>({ 0, 1 });
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->nameTextField()->keyboardType(), kit::TextField::KeyboardType::NamePhonePad);
    editor->nameTextField()->setText(QStringLiteral("+00 999"));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // Cancelling before the request has reached the server would test a save that was never sent.
    ASSERT_TRUE(UIDriver::runUntil([&] { return requestsOf(QStringLiteral("updateUser")) == 1; }));
    ASSERT_TRUE(driver.tapLeftBarButton(navigation.get()));
    ASSERT_TRUE(backOnProfile());
    // Well past the reply's delay: the profile never hears of it.
    EXPECT_FALSE(UIDriver::runUntil([&] { return user->phone != QStringLiteral("+00-101-555-7788"); }, 1200));
    EXPECT_EQ(driver.cellDetail(profile->tableView(), { 0, 1 }), QStringLiteral("+00-101-555-7788"));
}
