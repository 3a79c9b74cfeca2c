/*
 * Lets the user pick one club from a loaded list and saves the choice after a warning dialog. An
 * unset m_userTeamsArray means the list is still loading and gives one loading row; a loaded but
 * empty list gives no rows. A tap changes only m_selected_team_id and the mark. Save leads through
 * updateUserTeam and the alert to clickedButtonAtIndex, which sends the id, and the answer arrives
 * in userUpdated or userUpdateFail.
 */
#include "account/userTeamEdit.h"

#include "account/User.h"
#include "account/pickerRow.h"
#include "account/updateUserLoader.h"
#include "league/Team.h"
#include "league/teamsLoader.h"
#include "net/LoaderFailureCode.h"
#include "net/releaseLoader.h"
#include "ui/showAlert.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationItem.h>

namespace {

QString localized(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

} // namespace

userTeamEdit::userTeamEdit(kit::TableView::Style style, const QVariantMap &initalizerDictionary)
    : userEdit(style, initalizerDictionary)
{
}

userTeamEdit::~userTeamEdit()
{
    // The loader was given this screen as its delegate, so it is handed over before the screen
    // goes.
    releaseLoader(m_TeamLoader);
}

void userTeamEdit::viewDidLoad()
{
    m_selected_team_id = currUser() && currUser()->team ? currUser()->team->team_id : QString();
    if (!m_userTeamsArray)
        loadTeams();
    // Save has to exist before updateSaveButton looks it up; it stays disabled until the clubs
    // have arrived.
    addSaveAndCancelItems([this] { updateUserTeam(); });
    updateSaveButton();
}

void userTeamEdit::loadTeams()
{
    if (!m_TeamLoader)
        m_TeamLoader = std::make_unique<teamsLoader>(this);
    m_TeamLoader->loadTeams();
}

void userTeamEdit::updateSaveButton()
{
    if (auto save = navigationItem()->rightBarButtonItem())
        save->setEnabled(m_userTeamsArray.has_value() && !m_selected_team_id.isEmpty());
}

void userTeamEdit::teamsDidLoad(const QList<std::shared_ptr<Team>> &teams)
{
    // Stored before the reload, because the row methods choose between loading row and clubs by
    // it.
    m_userTeamsArray = teams;
    tableView()->reloadData();
    updateSaveButton();
}

void userTeamEdit::teamsLoadingFail(int code)
{
    if (code == LoaderFailureCode::Transport)
        JSONResponseConnectionLoader::showError(code);
}

void userTeamEdit::updateUserTeam()
{
    if (!m_userTeamsArray || m_selected_team_id.isEmpty())
        return;
    // Asked before every save, the current club included.
    auto alert = std::make_unique<kit::AlertView>(localized("UIAlertViewTitleWarning"), localized("UIAlertViewBodyWarningTeam24h"), this,
        localized("UIAlertViewCancelButtonTitle"), QStringList { localized("UIAlertViewOKButtonTitle") });
    alert->setTag(WarningAlertTag);
    kit::AlertView::show(std::move(alert));
}

void userTeamEdit::clickedButtonAtIndex(kit::AlertView *alertView, int buttonIndex)
{
    // Cancel is button 0 and OK, the first of the other titles, is button 1.
    if (alertView->tag() != WarningAlertTag || buttonIndex != 1)
        return;
    loader().updateUser(QStringLiteral("team_id"), m_selected_team_id);
    // While this is set, row taps are ignored, so the id stored in userUpdated is the one that was
    // sent.
    m_updateLoaderActive = true;
}

// Returns the first match, or null when the id is not listed or no list has been loaded.
std::shared_ptr<Team> userTeamEdit::listedTeam(const QString &team_id) const
{
    for (const std::shared_ptr<Team> &team : m_userTeamsArray.value_or(QList<std::shared_ptr<Team>>())) {
        if (team->isIdentifierEqualTo(team_id))
            return team;
    }
    return nullptr;
}

void userTeamEdit::userUpdated()
{
    m_updateLoaderActive = false;
    if (currUser())
        currUser()->team = listedTeam(m_selected_team_id);
    finishEditing();
}

void userTeamEdit::userUpdateFail(int code)
{
    // Clearing the flag lets the user choose again. The refused club stays marked, while the
    // user's team is unchanged.
    m_updateLoaderActive = false;
    if (code == LoaderFailureCode::TooSoon)
        showAlert(localized("UIAlertViewTitleQueryFailedError"), localized("UIAlertViewBodyCannotUpdateTeamBefore24h"));
    else
        userEdit::userUpdateFail(code);
}

int userTeamEdit::numberOfRowsInSection(kit::TableView *, int)
{
    return m_userTeamsArray ? int(m_userTeamsArray->size()) : 1;
}

double userTeamEdit::heightForRowAtIndexPath(kit::TableView *, const kit::IndexPath &)
{
    return m_userTeamsArray ? pickerRow::clubRowHeight() : 44;
}

kit::TableViewCell *userTeamEdit::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (!m_userTeamsArray) {
        return pickerRow::loadingRow(tableView);
    }
    const Team &team = *m_userTeamsArray->at(indexPath.row);
    const bool marked = team.isIdentifierEqualTo(m_selected_team_id);
    // Noted as the marked cell is built, so on a fresh list m_path stays empty until that row is
    // reached.
    if (marked)
        m_path = indexPath;
    kit::TableViewCell *cell = pickerRow::clubCell(tableView, team, indexPath.row, marked);
    cell->setSelectionStyle(marked && !isEditable() ? kit::TableViewCell::SelectionStyle::None : kit::TableViewCell::SelectionStyle::Blue);
    return cell;
}

void userTeamEdit::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    // Done ahead of the checks so that an ignored tap does not leave the row highlighted.
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (!isEditable() || m_updateLoaderActive || !m_userTeamsArray || indexPath.row >= m_userTeamsArray->size())
        return;
    m_selected_team_id = m_userTeamsArray->at(indexPath.row)->team_id;
    pickerRow::moveMark(tableView, m_path, indexPath);
    updateSaveButton();
}
