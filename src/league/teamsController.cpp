/*
 * Drives a list of clubs that is fetched, shown and searched. A load shows a single loading row;
 * the answer comes back through teamsDidLoad or teamsLoadingFail, which clear m_isLoading and
 * redraw. Rows come from m_dataSource, replaced whole on success and left alone on failure. The
 * row callbacks serve two tables, so they ask isSearchResults which one is calling: row numbers in
 * the results table count within the filtered list, those in the main table within the full list.
 */
#include "league/teamsController.h"

#include "league/Team.h"
#include "league/listScreenSupport.h"
#include "league/teamController.h"
#include "league/teamsControllerCell.h"
#include "league/teamsControllerDataSource.h"
#include "league/teamsLoader.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/Image.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/SearchBar.h>
#include <kit/ui/TabBarItem.h>

teamsController::teamsController() : kit::TableViewController(kit::TableView::Style::Plain)
{
    setTitle(kit::Strings::localized(QStringLiteral("UIViewControllerTitleTeams")));
    tabBarItem()->setImage(
        kit::Image::named(QStringLiteral("images.bundle/sc-icon-team%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina())));
}

teamsController::~teamsController()
{
    m_dataSource.reset();
    // The loader holds this screen as a delegate it does not own, so it is let go here, while the
    // screen's members still exist.
    releaseLoader(m_loader);
    listScreenSupport::releaseSearch(m_displayController);
}

void teamsController::viewDidLoad()
{
    m_displayController = listScreenSupport::installSearch(this, this);
    loadTeams();

    navigationItem()->setRightBarButtonItem(
        kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Refresh, [this](kit::BarButtonItem *) { rightBarButtonItemDidPress(); }));
}

void teamsController::loadTeams()
{
    if (!m_loader)
        m_loader = std::make_unique<teamsLoader>(this);
    // The flag and the loading row come before the request; set after it, they would overwrite an
    // answer delivered at once.
    m_isLoading = true;
    tableView()->reloadData();
    m_loader->loadTeams();
}

void teamsController::teamsDidLoad(const QList<std::shared_ptr<Team>> &teams)
{
    m_isLoading = false;
    // The old list is freed here, so a pointer taken from dataSource() holds only until the next
    // successful load.
    m_dataSource = std::make_unique<teamsControllerDataSource>(teams);
    tableView()->reloadData();
}

void teamsController::teamsLoadingFail(int code)
{
    m_isLoading = false;
    // A transport failure (1) is reported to the user; a refused query (-1) just ends the loading
    // state.
    if (code == 1)
        JSONResponseConnectionLoader::showError(code);
    // The previous list, if any, shows again.
    tableView()->reloadData();
}

bool teamsController::isSearchResults(kit::TableView *tableView) const
{
    // Before viewDidLoad installs the search there is no results table, so every table counts as
    // the main one.
    return m_displayController && tableView == m_displayController->searchResultsTableView();
}

QString teamsController::searchText() const
{
    return m_displayController ? m_displayController->searchBar()->text() : QString();
}

int teamsController::numberOfRowsInSection(kit::TableView *tableView, int)
{
    // The results search the last list even while a reload runs.
    if (isSearchResults(tableView))
        return m_dataSource ? m_dataSource->getTeamsCountWithFilter(searchText()) : 0;
    if (m_isLoading)
        return 1;
    return m_dataSource ? m_dataSource->getTeamsCount() : 0;
}

double teamsController::heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &)
{
    if (isSearchResults(tableView) || m_isLoading)
        return 44;
    // Matches the emblem frame in teamsControllerCell plus equal margins: 4 + 114 + 4 = 122 on the
    // tablet, 6 + 53 + 6 = 65 on the phone.
    return DeviceDetection::isPad() ? 122 : 65;
}

kit::TableViewCell *teamsController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (isSearchResults(tableView)) {
        const std::shared_ptr<Team> team = m_dataSource ? m_dataSource->getTeamWithNumber(indexPath.row, searchText()) : nullptr;
        return listScreenSupport::searchResultCell(tableView, team ? team->team_name : QString());
    }
    if (m_isLoading)
        return listScreenSupport::loadingRow(tableView);

    const QString identifier = QStringLiteral("Cell");
    // The cast relies on no other kind of cell being queued in this table under the same
    // identifier.
    auto *cell = static_cast<teamsControllerCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = new teamsControllerCell(kit::TableViewCell::Style::Subtitle, identifier);
    // m_dataSource needs no check here: without it numberOfRowsInSection reports no rows once
    // loading is over.
    const std::shared_ptr<Team> team = m_dataSource->getTeamWithNumber(indexPath.row);
    if (!team)
        return cell;
    cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
    // A recycled cell still shows its last club, so the texts, emblem and background are all set
    // again. On the tablet the row shows name_full, while the search goes on matching team_name.
    cell->textLabel()->setText(DeviceDetection::isPad() ? team->name_full : team->team_name);
    cell->textLabel()->setBackgroundColor(kit::Color::clear());
    cell->detailTextLabel()->setText(team->town);
    cell->detailTextLabel()->setBackgroundColor(kit::Color::clear());
    cell->imageView()->setImage(kit::Image::named(
        QStringLiteral("soccer.bundle/team/%1%2.png").arg(team->team_alias, DeviceDetection::getImagePostfixIgnoringRetina())));
    cell->setBackgroundView(listScreenSupport::rowBackground(indexPath.row));
    return cell;
}

void teamsController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (isSearchResults(tableView)) {
        // A result can be opened during a reload, because the last list stays in m_dataSource
        // until a new one arrives.
        if (m_dataSource)
            openTeam(m_dataSource->getTeamWithNumber(indexPath.row, searchText()));
        return;
    }
    // A tap on the loading row has no club behind it.
    if (m_isLoading || !m_dataSource)
        return;
    tableView->deselectRowAtIndexPath(indexPath, true);
    openTeam(m_dataSource->getTeamWithNumber(indexPath.row));
}

void teamsController::openTeam(const std::shared_ptr<Team> &team)
{
    // A row number outside the list arrives here as a null club and opens nothing.
    if (!team || !navigationController())
        return;
    navigationController()->pushViewController(kit::ViewController::create<teamController>(team), true);
}

bool teamsController::shouldReloadTableForSearchString(kit::SearchDisplayController *, const QString &)
{
    return true;
}

bool teamsController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}
