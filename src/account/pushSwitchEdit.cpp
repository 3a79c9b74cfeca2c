/*
 * Edits one push setting with a single switch row and sends each flip to the server at once.
 * switchValueChanged starts the request and replaces the row with a loading row; the loader then
 * answers through pushDidUpdated, which informs the delegate and leaves the screen, or
 * pushUpdateDidFail, which restores the old state. m_isLoading ties these steps together and keeps
 * a second request from starting.
 */
#include "account/pushSwitchEdit.h"

#include "account/PushSettings.h"
#include "account/pickerRow.h"
#include "account/pushSwitchEditDelegate.h"
#include "account/updatePushLoader.h"
#include "net/LoaderFailureCode.h"
#include "net/releaseLoader.h"

#include <kit/ui/NavigationController.h>

pushSwitchEdit::pushSwitchEdit(const QVariantMap &taskParameters, bool currentValue)
    : kit::TableViewController(kit::TableView::Style::Grouped)
    , m_taskParameters(taskParameters)
{
    // The switch exists before any row does, so its state can be set and read independently of the
    // table. m_switch stays usable as a plain reference after ownership has moved to the cell.
    m_ownedSwitch = std::make_unique<kit::Switch>();
    m_switch = m_ownedSwitch.get();
    m_switch->setOn(currentValue);
    m_switch->addAction(kit::ControlEvent::ValueChanged, [this](kit::Control *) { switchValueChanged(); });
    setTitle(taskParameters.value(QStringLiteral("title")).toString());
}

pushSwitchEdit::~pushSwitchEdit()
{
    releaseLoader(m_loader);
}

void pushSwitchEdit::switchValueChanged()
{
    // One change at a time: a change while the last one is being sent is
    // undone at once (setting the switch in code fires no action).
    if (m_isLoading) {
        m_switch->setOn(!m_switch->isOn(), false);
        return;
    }
    if (!m_loader)
        m_loader = std::make_unique<updatePushLoader>(this);
    // The control already holds the new value when its action fires, so the old one is the
    // opposite: after a flip to on, false is kept.
    m_previousValue = !m_switch->isOn();
    m_loader->updatePushTeam(m_taskParameters.value(QStringLiteral("key")).toString(),
        m_switch->isOn() ? PushSettings::enabledValue() : PushSettings::disabledValue());
    m_isLoading = true;
    tableView()->reloadData();
}

void pushSwitchEdit::pushDidUpdated()
{
    // The switch still shows the value that was sent, because flips during loading are reverted.
    // The delegate hears of it before the pop, so the settings list is up to date when it
    // reappears.
    if (m_delegate)
        m_delegate->switchDidEdit(m_taskParameters, m_switch->isOn());
    m_isLoading = false;
    if (kit::NavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void pushSwitchEdit::pushUpdateDidFail(int code)
{
    m_switch->setOn(m_previousValue, true);
    m_isLoading = false;
    tableView()->reloadData();
    // Only a transport failure shows an error; for other codes the switch sliding back is the sole
    // sign.
    if (code == LoaderFailureCode::Transport)
        JSONResponseConnectionLoader::showError(code);
}

int pushSwitchEdit::numberOfRowsInSection(kit::TableView *, int)
{
    return 1;
}

kit::TableViewCell *pushSwitchEdit::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &)
{
    if (m_isLoading) {
        return pickerRow::loadingRow(tableView);
    }
    const QString identifier = QStringLiteral("Cell");
    kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new kit::TableViewCell(kit::TableViewCell::Style::Default, identifier);
        cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
        // release() hands the switch to the cell, so the unique_ptr no longer deletes it.
        if (m_ownedSwitch)
            cell->setAccessoryView(m_ownedSwitch.release());
    }
    cell->textLabel()->setText(m_taskParameters.value(QStringLiteral("title")).toString());
    return cell;
}
