/*
 * Lets the user pick the followed club from the loaded list and save it to the server. Two loaders
 * work independently: one fills m_userTeamsArray when the view loads, the other sends the club on
 * Save. A tap only changes m_selected_team and the mark; the delegate learns of the choice in
 * pushDidUpdated, after the server has accepted it. While m_loaderActive is set, both Save and row
 * taps are ignored.
 */
#include "account/pushTeamEdit.h"

#include "account/pickerRow.h"
#include "account/pushTeamEditDelegate.h"
#include "account/updatePushLoader.h"
#include "league/Team.h"
#include "league/teamsLoader.h"
#include "net/LoaderFailureCode.h"
#include "net/releaseLoader.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/NavigationItem.h>

pushTeamEdit::pushTeamEdit(const std::shared_ptr<Team> &currentTeam)
    : kit::TableViewController(kit::TableView::Style::Plain)
    , m_selected_team(currentTeam)
{
    setTitle(kit::Strings::localized(QStringLiteral("NSLocalizedStringTeam")));
}

pushTeamEdit::~pushTeamEdit()
{
    releaseLoader(m_TeamLoader);
    releaseLoader(m_loader);
}

void pushTeamEdit::viewDidLoad()
{
    // A list already present is kept, so loading the view again does not request it a second time.
    if (!m_userTeamsArray) {
        if (!m_TeamLoader)
            m_TeamLoader = std::make_unique<teamsLoader>(this);
        m_TeamLoader->loadTeams();
    }
    navigationItem()->setRightBarButtonItem(
        kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Save, [this](kit::BarButtonItem *) { save(); }));
    navigationItem()->setLeftBarButtonItem(kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Cancel, [this](kit::BarButtonItem *) {
        if (kit::NavigationController *navigation = navigationController())
            navigation->popViewControllerAnimated(true);
    }));
    // Has to come after the right item is set, since updateSaveButton looks it up there and does
    // nothing without one.
    updateSaveButton();
}

void pushTeamEdit::updateSaveButton()
{
    if (auto item = navigationItem()->rightBarButtonItem())
        item->setEnabled(m_selected_team && !m_loaderActive);
}

void pushTeamEdit::teamsDidLoad(const QList<std::shared_ptr<Team>> &teams)
{
    // From here on even an empty list counts as loaded: the table shows zero rows rather than the
    // loading row.
    m_userTeamsArray = teams;
    tableView()->reloadData();
}

void pushTeamEdit::teamsLoadingFail(int code)
{
    if (code == LoaderFailureCode::Transport)
        JSONResponseConnectionLoader::showError(code);
}

void pushTeamEdit::save()
{
    // Repeats the button's condition because save() is public and can be called without the
    // button.
    if (!m_selected_team || m_loaderActive)
        return;
    if (!m_loader)
        m_loader = std::make_unique<updatePushLoader>(this);
    m_loader->updatePushTeam(QStringLiteral("team_id"), m_selected_team->team_id);
    m_loaderActive = true;
    updateSaveButton();
}

void pushTeamEdit::pushDidUpdated()
{
    // m_selected_team is still the club that was sent, as taps were blocked during the request.
    if (m_delegate)
        m_delegate->teamDidSelected(m_selected_team);
    m_loaderActive = false;
    if (kit::NavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
    updateSaveButton();
}

void pushTeamEdit::pushUpdateDidFail(int code)
{
    if (code == LoaderFailureCode::Transport)
        JSONResponseConnectionLoader::showError(code);
    // The choice stays marked after a failure, so Save can be pressed again to resend it.
    m_loaderActive = false;
    updateSaveButton();
}

int pushTeamEdit::numberOfRowsInSection(kit::TableView *, int)
{
    return m_userTeamsArray ? int(m_userTeamsArray->size()) : 1;
}

double pushTeamEdit::heightForRowAtIndexPath(kit::TableView *, const kit::IndexPath &)
{
    // The loading row has the fixed height of 44 points; club rows take the height shared by the
    // club pickers.
    return m_userTeamsArray ? pickerRow::clubRowHeight() : 44;
}

kit::TableViewCell *pushTeamEdit::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (!m_userTeamsArray) {
        return pickerRow::loadingRow(tableView);
    }
    const Team &team = *m_userTeamsArray->at(indexPath.row);
    // Compared by isEqualTo and not by pointer, because the current club and the list entry may be
    // separate objects.
    const bool marked = m_selected_team && team.isEqualTo(*m_selected_team);
    // Remembers where the mark was drawn so moveMark can clear it later. Until the marked row has
    // been drawn, m_path is empty.
    if (marked)
        m_path = indexPath;
    return pickerRow::clubCell(tableView, team, indexPath.row, marked);
}

void pushTeamEdit::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // The unset list also covers a tap on the loading row, which has no club behind it.
    if (!m_userTeamsArray || m_loaderActive || indexPath.row >= m_userTeamsArray->size())
        return;
    m_selected_team = m_userTeamsArray->at(indexPath.row);
    pickerRow::moveMark(tableView, m_path, indexPath);
    updateSaveButton();
}
