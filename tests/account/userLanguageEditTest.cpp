// The language picker: the phone's language first, then the server's; Save
// stores the choice that every later request carries.
#include "ProfileScreenTest.h"
#include "account/User.h"
#include "account/userLanguageEdit.h"
#include "app/KaldoConfiguration.h"
#include "league/Team.h"
#include "model/Language.h"

#include "support/SeasonRecords.h"

#include <kit/foundation/Strings.h>
#include <kit/foundation/UserDefaults.h>
#include <kit/ui/TableView.h>

using namespace AccountTest;

namespace {

// Opens the language picker from the profile, marks a row, then saves or cancels, and compares the
// three stored strings with what was there before. A saved choice is also followed into the next
// request, whose lang field has to carry its code. clubHistories() makes that request, and its
// texts show that the server answers in another language. The choice lives in the user defaults,
// which outlast a test, so a starting choice is stored before open() and TearDown removes it
// again.
struct StoredChoice {
    QString code, name, id;
    bool operator==(const StoredChoice &) const = default;
};

StoredChoice storedChoice()
{
    // Reads the three keys directly rather than through Language, so the tests check what is
    // really stored.
    const kit::UserDefaults &defaults = kit::UserDefaults::standard();
    return { defaults.string(NSDefaultsLangCodeKey), defaults.string(NSDefaultsLangNameKey), defaults.string(NSDefaultsLangIDKey) };
}

// Writes through Language, the app's own way in, to give a test its starting choice.
void storeChoice(const StoredChoice &choice)
{
    Language language;
    language.setLang_code(choice.code);
    language.setLang_name(choice.name);
    language.setLang_id(choice.id);
    Language::setUserDefaultsLanguage(language);
}

// Every club history as the server sends it now.
QStringList clubHistories()
{
    QStringList histories;
    // Asks the server again on each call; some tests call this just for the request it leaves in
    // the log.
    for (const auto &team : SeasonRecords::clubs())
        histories << team->team_history;
    return histories;
}

class LanguagePicker : public ProfileScreen {
protected:
    void TearDown() override
    {
        for (const QString &key : { NSDefaultsLangCodeKey, NSDefaultsLangNameKey, NSDefaultsLangIDKey })
            kit::UserDefaults::standard().remove(key);
        // The list of phone languages is shared state too, and a test that set it would otherwise
        // decide the language of the next.
        kit::UserDefaults::standard().setAppleLanguages({});
        ProfileScreen::TearDown();
    }
    userLanguageEdit *openPicker()
    {
        auto *picker = openEditor<userLanguageEdit>({ 1, 0 });
        // The wait may run out without a list, and the picker is returned all the same; null means
        // that the editor did not open.
        if (picker)
            UIDriver::runUntil([&] { return picker->languagesArray().has_value(); }, 5000);
        return picker;
    }
    int markedRow(userLanguageEdit *picker)
    {
        // -1 for no mark, -2 for more than one. With rows 1 and 3 marked it becomes 1, then -2,
        // and stays -2 for any further mark.
        int marked = -1;
        for (int row = 0; row < driver.numberOfRows(picker->tableView(), 0); ++row)
            if (driver.accessory(picker->tableView(), { 0, row }) == kit::TableViewCell::AccessoryType::Checkmark)
                marked = marked == -1 ? row : -2;
        return marked;
    }
};

} // namespace

TEST_F(LanguagePicker, StoresTheChoiceThatLaterRequestsCarry)
{
    kit::UserDefaults::standard().setAppleLanguages({ QStringLiteral("en-GB") });
    open();
    const QStringList english = clubHistories();
    // Clears what the histories and the profile have sent, so the later count of 1 covers the
    // picker alone.
    server->http().clearRequests();
    userLanguageEdit *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title(), localized("NSLocalizedStringLanguage"));
    kit::TableView *table = picker->tableView();
    // The phone's own language and four from the server, which puts the server's second language,
    // German, on row 2.
    ASSERT_EQ(driver.numberOfRows(table, 0), 5);
    EXPECT_EQ(driver.cellText(table, { 0, 0 }), localized("NSLocalizedStringUsePhoneLanguage"));
    EXPECT_EQ(driver.cellText(table, { 0, 2 }), QStringLiteral("German"));
    // Nothing stored yet: the phone's own language is the choice.
    EXPECT_EQ(markedRow(picker), 0);

    ASSERT_TRUE(driver.tapRow(table, { 0, 2 }));
    EXPECT_EQ(markedRow(picker), 2);
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(backOnProfile());
    EXPECT_EQ(storedChoice(), (StoredChoice { QStringLiteral("de"), QStringLiteral("German"), QStringLiteral("2") }));
    EXPECT_EQ(user->lang_id, QStringLiteral("2"));
    EXPECT_EQ(driver.cellDetail(profile->tableView(), { 1, 0 }), QStringLiteral("German"));
    // Sent to nobody (the one request is the list): the choice lives on the device.
    EXPECT_EQ(server->http().requests().size(), 1);

    const QStringList german = clubHistories();
    EXPECT_EQ(server->http().requests().last().formValue(QStringLiteral("lang")), QStringLiteral("de"));
    // The same clubs in both answers, so a difference between the lists lies in the texts and not
    // in their number.
    ASSERT_EQ(german.size(), english.size());
    EXPECT_NE(german, english);

    // Back to the phone's language, as it is at the moment of saving.
    kit::UserDefaults::standard().setAppleLanguages({ QStringLiteral("ru") });
    picker = openPicker();
    ASSERT_NE(picker, nullptr);
    // The phone has switched to Russian meanwhile, but a stored German is a choice of its own and
    // keeps its mark.
    EXPECT_EQ(markedRow(picker), 2);
    ASSERT_TRUE(driver.tapRow(picker->tableView(), { 0, 0 }));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(backOnProfile());
    // The code is that of the phone now, while the id says that the phone's language was chosen.
    // Picking Russian itself would have stored another name and id.
    EXPECT_EQ(storedChoice(), (StoredChoice { QStringLiteral("ru"), localized("NSLocalizedStringUsePhoneLanguage"), QStringLiteral("LOCAL_LANGUAGE_ID") }));
    clubHistories();
    EXPECT_EQ(server->http().requests().last().formValue(QStringLiteral("lang")), QStringLiteral("ru"));
}

TEST_F(LanguagePicker, CancelChangesNothing)
{
    storeChoice({ QStringLiteral("uk"), QStringLiteral("Ukrainian"), QStringLiteral("4") });
    open();
    userLanguageEdit *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(markedRow(picker), 4);
    // Moves the mark without storing anything; that is left to Save, which is not tapped here.
    ASSERT_TRUE(driver.tapRow(picker->tableView(), { 0, 1 }));
    ASSERT_TRUE(driver.tapLeftBarButton(navigation.get()));
    ASSERT_TRUE(backOnProfile());
    EXPECT_EQ(storedChoice(), (StoredChoice { QStringLiteral("uk"), QStringLiteral("Ukrainian"), QStringLiteral("4") }));
    EXPECT_EQ(user->lang_id, QStringLiteral("4"));
}

// Save before the list came (here: it failed): the stored choice, a server
// language no row carries, must survive.
TEST_F(LanguagePicker, SavingAChoiceNoRowHasKeepsTheStoredOne)
{
    storeChoice({ QStringLiteral("ru"), QStringLiteral("Russian"), QStringLiteral("3") });
    open();
    TaskFault down;
    down.status = 500;
    down.body = QByteArray();
    server->setTaskFault(QStringLiteral("getLang"), down);
    // Not openPicker(), which would spend its whole 5000 ms waiting for a list that never comes.
    auto *picker = openEditor<userLanguageEdit>({ 1, 0 });
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.visibleAlert() != nullptr; }, 5000));
    EXPECT_EQ(alertTitle(), localized("UIAlertViewTitleConnectionFailedError"));
    driver.tapAlertButton(0);
    // The phone's language needs no server, so its row stays when the list fails.
    EXPECT_EQ(driver.numberOfRows(picker->tableView(), 0), 1);
    EXPECT_FALSE(picker->languagesArray().has_value());

    // No row stands for the stored Russian, so Save has no new choice to write and just closes the
    // picker.
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(backOnProfile());
    EXPECT_EQ(storedChoice(), (StoredChoice { QStringLiteral("ru"), QStringLiteral("Russian"), QStringLiteral("3") }));
    EXPECT_EQ(user->lang_id, QStringLiteral("3"));
}
