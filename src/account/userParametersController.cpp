/*
 * Shows a user's profile as a grouped table and opens an editor for the tapped row. Each row of
 * the data source is a map built by row(): its key picks the value that valueText reads from the
 * user, and its type and key pick the editor. The user object is shared with the editors; the
 * language editor, for one, writes to it and then has controllerDidFinishEditing called, which
 * redraws the table from that same object. The push settings row is not in the data source and is
 * handled apart.
 */
#include "account/userParametersController.h"

#include "account/User.h"
#include "account/pushController.h"
#include "account/userCountryEdit.h"
#include "account/userTeamEdit.h"
#include "account/userLanguageEdit.h"
#include "account/userTextFieldEdit.h"
#include "league/Team.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TextField.h>

namespace {

QString localized(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

// Lays the common entries over extra, so a title, key, editable or type given in extra would be
// replaced. For the phone row, extra holds keyboardType 6 and the result has five entries.
QVariantMap row(const char *titleKey, const QString &key, int type, const QVariantMap &extra = {})
{
    QVariantMap entry = extra;
    entry.insert(QStringLiteral("title"), localized(titleKey));
    entry.insert(QStringLiteral("key"), key);
    entry.insert(QStringLiteral("editable"), true);
    entry.insert(QStringLiteral("type"), type);
    return entry;
}

} // namespace

userParametersController::userParametersController(const std::shared_ptr<User> &user)
    : kit::TableViewController(kit::TableView::Style::Grouped)
    , m_user(user)
{
    setDataSourceArray();
}

std::shared_ptr<userParametersController> userParametersController::initWithUserObject(const std::shared_ptr<User> &user)
{
    return kit::ViewController::create<userParametersController>(user);
}

void userParametersController::setDataSourceArray()
{
    const int keyboardNamePhonePad = 6;
    const int keyboardEmailAddress = 7;
    // The outer index is the section number and the inner one the row, so the order here is the
    // order on screen: six personal rows at index 0, the language row at index 1. The country
    // row's key2 and key3 are not read in this class; they reach the editor within its map.
    m_dataSourceArray = {
        {
            row("NSLocalizedStringNickname", QStringLiteral("username"), TextFieldType),
            row("NSLocalizedStringPhone", QStringLiteral("phone"), TextFieldType, { { QStringLiteral("keyboardType"), keyboardNamePhonePad } }),
            row("NSLocalizedStringEmail", QStringLiteral("email"), TextFieldType, { { QStringLiteral("keyboardType"), keyboardEmailAddress } }),
            row("NSLocalizedStringCountry", QStringLiteral("country_name"), ListType,
                { { QStringLiteral("key2"), QStringLiteral("country_id") }, { QStringLiteral("key3"), QStringLiteral("country_code") } }),
            row("NSLocalizedStringCity", QStringLiteral("town"), TextFieldType),
            row("NSLocalizedStringTeam", QStringLiteral("team"), ListType),
        },
        {
            row("NSLocalizedStringLanguage", QStringLiteral("language"), ListType),
        },
    };
}

void userParametersController::controllerDidFinishEditing()
{
    // Titles are localized while the rows are built, so a rebuild looks them up again; the values
    // are read from the user as each cell is drawn.
    setDataSourceArray();
    tableView()->reloadData();
}

bool userParametersController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

int userParametersController::numberOfSectionsInTableView(kit::TableView *)
{
    return 3;
}

int userParametersController::numberOfRowsInSection(kit::TableView *, int section)
{
    // value() gives an empty list for a section outside the data source, so such a section has no
    // rows instead of an invalid access.
    return section == PushSection ? 1 : int(m_dataSourceArray.value(section).size());
}

QString userParametersController::valueText(const User &user, const QString &key)
{
    QString value;
    bool required = false;
    if (key == QLatin1String("team")) {
        // A user without a team gives an empty name, which ends as the required text below.
        value = user.team ? user.team->team_name : QString();
        required = true;
    } else if (key == QLatin1String("language")) {
        value = user.lang_name;
    } else {
        value = user.textField(key);
        // An empty email therefore shows the required text, while an empty phone or town shows
        // nothing.
        required = key == QLatin1String("email") || key == QLatin1String("username") || key == QLatin1String("country_name");
    }
    if (value.isEmpty() && required)
        return localized("NSLocalizedStringRequired");
    return value;
}

kit::TableViewCell *userParametersController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (indexPath.section == PushSection) {
        const QString identifier = QStringLiteral("PushEditCell");
        kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
        if (!cell)
            cell = new kit::TableViewCell(kit::TableViewCell::Style::Value1, identifier);
        cell->textLabel()->setText(localized("NSLocalizedStringSectionTitlePushSettings"));
        cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
        return cell;
    }
    const QString identifier = QStringLiteral("Cell");
    kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new kit::TableViewCell(kit::TableViewCell::Style::Value1, identifier);
    // A reused cell keeps what its last row set, so the defaults are put back before the entry is
    // applied.
    cell->setAccessoryType(kit::TableViewCell::AccessoryType::None);
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
    cell->textLabel()->setText(QString());
    cell->detailTextLabel()->setText(QString());

    // A position outside the data source gives an empty map: no title, and editable reads as
    // false.
    const QVariantMap entry = m_dataSourceArray.value(indexPath.section).value(indexPath.row).toMap();
    cell->textLabel()->setText(entry.value(QStringLiteral("title")).toString());
    if (entry.value(QStringLiteral("editable")).toBool()) {
        cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
        cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::Blue);
    }
    if (m_user)
        cell->detailTextLabel()->setText(valueText(*m_user, entry.value(QStringLiteral("key")).toString()));
    return cell;
}

QString userParametersController::titleForHeaderInSection(kit::TableView *, int section)
{
    return section == PersonalSection ? localized("NSLocalizedStringSectionTitlePersonalInformation") : QString();
}

QString userParametersController::titleForFooterInSection(kit::TableView *, int section)
{
    if (section == PersonalSection)
        return localized("NSLocalizedStringSectionFooterChangeTeam24h");
    if (section == LanguageSection)
        return localized("NSLocalizedStringSectionFooterChangeLanguage");
    return {};
}

void userParametersController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    kit::NavigationController *navigation = navigationController();
    if (!navigation || !m_user)
        return;
    if (indexPath.section == PushSection) {
        navigation->pushViewController(pushController::initWithWithSettings(m_user->pushSettings), true);
        return;
    }
    const QVariantMap entry = m_dataSourceArray.value(indexPath.section).value(indexPath.row).toMap();
    if (!entry.value(QStringLiteral("editable")).toBool())
        return;
    std::shared_ptr<userEdit> editor;
    const QString key = entry.value(QStringLiteral("key")).toString();
    // The type is tested first, so text rows share one editor and only the others are told apart
    // by key. A key with no editor leaves the pointer null and nothing opens.
    if (entry.value(QStringLiteral("type")).toInt() == TextFieldType)
        editor = kit::ViewController::create<userTextFieldEdit>(kit::TableView::Style::Grouped, entry);
    else if (key == QLatin1String("country_name"))
        editor = kit::ViewController::create<userCountryEdit>(kit::TableView::Style::Plain, entry);
    else if (key == QLatin1String("team"))
        editor = kit::ViewController::create<userTeamEdit>(kit::TableView::Style::Plain, entry);
    else if (key == QLatin1String("language"))
        editor = kit::ViewController::create<userLanguageEdit>(kit::TableView::Style::Plain, entry);
    if (!editor)
        return;
    // All three are set before the push, because userLanguageEdit reads the user in viewDidLoad
    // and the editable flag while drawing cells. The delegate is a plain pointer, so this screen
    // must still exist when the editor calls it.
    editor->setDelegate(this);
    editor->setIsEditable(true);
    editor->setCurrUser(m_user);
    navigation->pushViewController(editor, true);
}
