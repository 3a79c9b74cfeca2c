/*
 * Shows the push settings as a grouped table and sends each tap to an editor. Rows read the shared
 * PushSettings record whenever they are drawn, so the table holds no second copy of the values. A
 * tap pushes a switch editor or the club editor with this controller as delegate, and the editor
 * reports an accepted change back through switchDidEdit or teamDidSelected. Both write the record
 * first and refresh the table afterwards, because the number of sections and the cell texts are
 * computed from that record.
 */
#include "account/pushController.h"

#include "account/PushSettings.h"
#include "account/pushSwitchEdit.h"
#include "account/pushTeamEdit.h"
#include "league/Team.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/NavigationController.h>

namespace {

QString localized(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

// Builds the map that travels to the switch editor and comes back in switchDidEdit. "title" is
// localized text for display; "key" names the setting in the record and also goes to the server as
// the field, so it must stay untranslated.
QVariantMap entry(const char *titleKey, const char *key)
{
    return { { QStringLiteral("title"), localized(titleKey) }, { QStringLiteral("key"), QString::fromLatin1(key) } };
}

QString stateText(bool on)
{
    return localized(on ? "NSLocalizedStringPushSettingsEnabled" : "NSLocalizedStringPushSettingsDisabled");
}

// Callers must set both labels on the returned cell, since a reused one may still carry the texts
// of its earlier row.
kit::TableViewCell *valueCell(kit::TableView *tableView, const QString &identifier)
{
    kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new kit::TableViewCell(kit::TableViewCell::Style::Value1, identifier);
    cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
}

} // namespace

// A null argument is replaced by a fresh record, so the other methods can use m_pushSettings
// without a check. Changes then land in that new record, which the caller can reach through
// pushSettings().
pushController::pushController(const std::shared_ptr<PushSettings> &settings)
    : kit::TableViewController(kit::TableView::Style::Grouped)
    , m_pushSettings(settings ? settings : std::make_shared<PushSettings>())
{
    buildDataSourceArray();
    setTitle(localized("NSLocalizedStringSectionTitlePushSettings"));
}

std::shared_ptr<pushController> pushController::initWithWithSettings(const std::shared_ptr<PushSettings> &settings)
{
    return kit::ViewController::create<pushController>(settings);
}

QVariantMap pushController::activeEntry()
{
    return entry("NSLocalizedStringPushSettingsActive", "active");
}

// The order here is the row order of the event section: row 0 is "goal", row 6 "match_full_time".
// The list is assigned as a whole, so a repeated call does not add duplicates.
void pushController::buildDataSourceArray()
{
    m_dataSourceArray = {
        entry("NSLocalizedStringPushSettingsGoal", "goal"),
        entry("NSLocalizedStringPushSettingsPenalty", "penalty"),
        entry("NSLocalizedStringPushSettingsSubstitution", "substitution"),
        entry("NSLocalizedStringPushSettingsRed", "red"),
        entry("NSLocalizedStringPushSettingsYellow", "yellow"),
        entry("NSLocalizedStringPushSettingsMatchStart", "match_start"),
        entry("NSLocalizedStringPushSettingsMatchFullTime", "match_full_time"),
    };
}

bool pushController::isActive() const
{
    return m_pushSettings->isEnabled(QStringLiteral("active"));
}

void pushController::switchDidEdit(const QVariantMap &changed, bool value)
{
    // The record has to change before the table does: the updates below make the table ask for
    // sections and texts again, and those answers come from isActive() and isEnabled().
    const QString key = changed.value(QStringLiteral("key")).toString();
    m_pushSettings->setEnabled(key, value);
    buildDataSourceArray();
    kit::TableView *table = tableView();
    // An event kind does not affect which sections exist, so redrawing the rows is enough.
    if (key != QLatin1String("active")) {
        table->reloadData();
        return;
    }
    // The club and event sections come and go with the master switch, judged
    // against what the table shows now.
    const int shown = table->numberOfSections();
    // One section is on screen and two are inserted, which matches the 3 that
    // numberOfSectionsInTableView answers now that the record is on. The first section is reloaded
    // so its state text follows.
    if (value && shown == 1) {
        table->beginUpdates();
        table->insertSections({ TeamSection, EventsSection }, kit::TableView::RowAnimation::Fade);
        table->reloadSections({ ActiveSection }, kit::TableView::RowAnimation::None);
        table->endUpdates();
    } else if (!value && shown == 3) {
        // The reverse case: 3 shown minus 2 deleted leaves the 1 section answered while the switch
        // is off.
        table->beginUpdates();
        table->deleteSections({ TeamSection, EventsSection }, kit::TableView::RowAnimation::Fade);
        table->reloadSections({ ActiveSection }, kit::TableView::RowAnimation::None);
        table->endUpdates();
    } else {
        // The table already has the right number of sections, for example 3 when "active" is
        // confirmed as on again, so inserting or deleting would make the counts disagree.
        table->reloadData();
    }
}

void pushController::teamDidSelected(const std::shared_ptr<Team> &team)
{
    m_pushSettings->team = team;
    tableView()->reloadData();
}

bool pushController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

int pushController::numberOfSectionsInTableView(kit::TableView *)
{
    // Must agree with the inserts and deletes in switchDidEdit; the enum values 0 to 2 serve
    // directly as section indexes.
    return isActive() ? 3 : 1;
}

int pushController::numberOfRowsInSection(kit::TableView *, int section)
{
    return section == EventsSection ? int(m_dataSourceArray.size()) : 1;
}

kit::TableViewCell *pushController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (indexPath.section == ActiveSection) {
        kit::TableViewCell *cell = valueCell(tableView, QStringLiteral("ActiveCell"));
        cell->textLabel()->setText(localized("NSLocalizedStringPushSettingsActive"));
        cell->detailTextLabel()->setText(stateText(isActive()));
        return cell;
    }
    if (indexPath.section == TeamSection) {
        kit::TableViewCell *cell = valueCell(tableView, QStringLiteral("TeamCell"));
        cell->textLabel()->setText(localized("NSLocalizedStringTeam"));
        // Two forms of "no club" are covered, a null pointer and a Team that reports isNull();
        // both show the "not selected" text.
        const std::shared_ptr<Team> &team = m_pushSettings->team;
        cell->detailTextLabel()->setText(team && !team->isNull() ? team->team_name : localized("NSLocalizedStringNotSelected"));
        return cell;
    }
    // QVariantList::value gives an invalid variant for a row out of range, which becomes an empty
    // map instead of an access past the end.
    const QVariantMap event = m_dataSourceArray.value(indexPath.row).toMap();
    kit::TableViewCell *cell = valueCell(tableView, QStringLiteral("Cell"));
    cell->textLabel()->setText(event.value(QStringLiteral("title")).toString());
    cell->detailTextLabel()->setText(stateText(m_pushSettings->isEnabled(event.value(QStringLiteral("key")).toString())));
    return cell;
}

void pushController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    kit::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    if (indexPath.section == TeamSection) {
        // The club may be null here; the editor then opens with no row marked.
        auto editor = kit::ViewController::create<pushTeamEdit>(m_pushSettings->team);
        editor->setDelegate(this);
        navigation->pushViewController(editor, true);
        return;
    }
    // The master switch has no entry in m_dataSourceArray, so its map is made separately. The
    // editor gets the value as it stands at the tap and does not follow the record afterwards.
    const QVariantMap edited = indexPath.section == ActiveSection ? activeEntry() : m_dataSourceArray.value(indexPath.row).toMap();
    auto editor = kit::ViewController::create<pushSwitchEdit>(edited, m_pushSettings->isEnabled(edited.value(QStringLiteral("key")).toString()));
    editor->setDelegate(this);
    navigation->pushViewController(editor, true);
}
