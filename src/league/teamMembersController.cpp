/*
 * Shows a club's players in a main table and a search table, both fed from one data source.
 * loadPlayers sets the loading flag and starts the request; the loader callbacks clear the flag,
 * and a successful one replaces the data source. While the flag is set the main table shows a
 * single loading row, but the search table still reads the previous list. Icons take a separate
 * path: a pass over the visible rows requests the missing ones, and imageDidLoad puts each arrival
 * into its cell.
 */
#include "league/teamMembersController.h"

#include "league/Player.h"
#include "league/Team.h"
#include "league/listScreenSupport.h"
#include "league/teamMemberController.h"
#include "league/teamMembersControllerCell.h"
#include "league/teamMembersLoader.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/Strings.h>
#include <kit/foundation/Timer.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/SearchBar.h>

// A null club is logged but accepted: viewDidLoad then sets no title and loadPlayers sends an
// empty team id.
teamMembersController::teamMembersController(const std::shared_ptr<Team> &team)
    : kit::TableViewController(kit::TableView::Style::Plain), m_team(team)
{
    if (!m_team)
        kit::log("%s error: no club to show", "initWithTeam:");
}

teamMembersController::~teamMembersController()
{
    // The delayed icon pass and the data source both hold a bare pointer to this controller, so
    // the pass is cancelled and the delegate cleared before the members go away.
    kit::Timer::cancelPerforms(this);
    if (m_dataSource) {
        m_dataSource->setDelegate(nullptr);
        m_dataSource.reset();
    }
    releaseLoader(m_loader);
    listScreenSupport::releaseSearch(m_displayController);
}

void teamMembersController::viewDidLoad()
{
    m_displayController = listScreenSupport::installSearch(this, this);
    if (m_team)
        setTitle(m_team->team_name);
    loadPlayers();
    navigationItem()->setRightBarButtonItem(
        kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Refresh, [this](kit::BarButtonItem *) { rightBarButtonItemDidPress(); }));
}

void teamMembersController::loadPlayers()
{
    if (!m_loader)
        m_loader = std::make_unique<teamMembersLoader>(this);
    // Set before reloadData, because the table's row count and cells depend on the flag; otherwise
    // it would not show the loading row. The loader itself is created once and reused by each
    // refresh.
    m_isLoading = true;
    tableView()->reloadData();
    m_loader->loadTeamPlayers(m_team ? m_team->team_id : QString());
}

void teamMembersController::teamMembersDidLoad(const QList<std::shared_ptr<Player>> &players)
{
    m_isLoading = false;
    if (m_dataSource)
        m_dataSource->setDelegate(nullptr);
    // The old data source goes away with its icons and running downloads. They are keyed by row,
    // and in the new list the same row may be another player.
    m_dataSource = std::make_unique<teamMembersControllerDataSource>(players);
    m_dataSource->setDelegate(this);
    tableView()->reloadData();
    // If a refresh starts within the delay, the pass finds the loading flag set and does nothing;
    // the next successful load schedules its own.
    kit::Timer::performAfterDelay(this, imagesDelaySeconds, [this] { loadImagesForOnscreenRows(); });
}

void teamMembersController::teamMembersLoadingFail(int code)
{
    m_isLoading = false;
    // Only a transport failure (1) shows an error; a refused query (-1) just removes the loading
    // row. The data source is left alone, so after a failed refresh the earlier list comes back.
    if (code == 1)
        JSONResponseConnectionLoader::showError(code);
    tableView()->reloadData();
}

void teamMembersController::loadImagesForOnscreenRows()
{
    if (!m_dataSource || m_isLoading)
        return;
    kit::TableView *table = tableView();
    for (const kit::IndexPath &indexPath : table->indexPathsForVisibleRows()) {
        // A held icon is put straight into the cell. A missing one is requested, and repeating
        // this pass is harmless because the data source ignores a row whose download is still
        // running.
        const kit::Image icon = m_dataSource->playerImageForIndexPath(indexPath);
        if (icon.isNull()) {
            m_dataSource->loadPlayerImageForIndexPath(indexPath);
        } else if (kit::TableViewCell *cell = table->cellForRowAtIndexPath(indexPath)) {
            cell->imageView()->setImage(icon);
        }
    }
}

void teamMembersController::imageDidLoad(const kit::IndexPath &indexPath)
{
    // During a refresh the main table holds only the loading row, so the picture is not drawn. The
    // data source has stored it already, and it appears if the refresh fails and the old list
    // returns.
    if (m_isLoading || !m_dataSource)
        return;
    if (kit::TableViewCell *cell = tableView()->cellForRowAtIndexPath(indexPath))
        cell->imageView()->setImage(m_dataSource->playerImageForIndexPath(indexPath));
}

void teamMembersController::scrollViewDidEndDragging(kit::ScrollView *scrollView, bool willDecelerate)
{
    // When the table keeps gliding after the finger lifts, the pass is left to
    // scrollViewDidEndDecelerating, so rows that merely glide past request no icons.
    if (scrollView == tableView() && !willDecelerate)
        loadImagesForOnscreenRows();
}

void teamMembersController::scrollViewDidEndDecelerating(kit::ScrollView *scrollView)
{
    if (scrollView == tableView())
        loadImagesForOnscreenRows();
}

bool teamMembersController::isSearchResults(kit::TableView *tableView) const
{
    // Until viewDidLoad has installed the search, every table counts as the main one.
    return m_displayController && tableView == m_displayController->searchResultsTableView();
}

QString teamMembersController::searchText() const
{
    return m_displayController ? m_displayController->searchBar()->text() : QString();
}

bool teamMembersController::shouldReloadTableForSearchString(kit::SearchDisplayController *, const QString &)
{
    // True makes the search table reload on each change of the text. The new text is not kept
    // here; the row methods read it from the search bar through searchText.
    return true;
}

int teamMembersController::numberOfSectionsInTableView(kit::TableView *tableView)
{
    // Search results and the loading row need one section. After a failed first load there is no
    // data source either, and that one section has zero rows.
    if (isSearchResults(tableView) || m_isLoading || !m_dataSource)
        return 1;
    return m_dataSource->numberOfSections();
}

int teamMembersController::numberOfRowsInSection(kit::TableView *tableView, int section)
{
    // Tested before the loading flag, so a search keeps working on the previous list during a
    // refresh.
    if (isSearchResults(tableView))
        return m_dataSource ? m_dataSource->getPlayersCountWithFilter(searchText()) : 0;
    if (m_isLoading)
        return 1;
    return m_dataSource ? m_dataSource->numberOfRowsInSection(section) : 0;
}

QString teamMembersController::titleForHeaderInSection(kit::TableView *tableView, int section)
{
    if (isSearchResults(tableView) || m_isLoading || !m_dataSource || section != TransfersSection)
        return {};
    return kit::Strings::localized(QStringLiteral("NSLocalizedStringTransfers"));
}

double teamMembersController::heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &)
{
    if (isSearchResults(tableView) || m_isLoading)
        return 44;
    // Equals the height of the icon in teamMembersControllerCell, 72 on the tablet and 60 on the
    // phone; change both together.
    return DeviceDetection::isPad() ? 72 : 60;
}

kit::TableViewCell *teamMembersController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (isSearchResults(tableView)) {
        // The row counts within the matches for the current text, not within the whole squad. A
        // row past the last match gives a null player and an empty name.
        const std::shared_ptr<Player> player = m_dataSource ? m_dataSource->getPlayerWithNumber(indexPath.row, searchText()) : nullptr;
        return listScreenSupport::searchResultCell(tableView, player ? player->name : QString());
    }
    if (m_isLoading) {
        kit::TableViewCell *cell = listScreenSupport::loadingRow(tableView);
        cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
        return cell;
    }

    const QString identifier = QStringLiteral("Cell");
    // The cast is valid only while each cell queued under "Cell" in this table is a
    // teamMembersControllerCell.
    auto *cell = static_cast<teamMembersControllerCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = new teamMembersControllerCell(kit::TableViewCell::Style::Subtitle, identifier);
    if (const std::shared_ptr<Player> player = m_dataSource->playerForIndexPath(indexPath))
        cell->setCellContent(*player);
    const kit::Image icon = m_dataSource->playerImageForIndexPath(indexPath);
    // The placeholder is set explicitly, since a reused cell would otherwise keep the picture of
    // its former row.
    cell->imageView()->setImage(icon.isNull() ? teamMembersControllerDataSource::getPlaceholderImage() : icon);
    cell->setBackgroundView(listScreenSupport::rowBackground(indexPath.row));
    return cell;
}

void teamMembersController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (!m_dataSource)
        return;
    if (isSearchResults(tableView)) {
        openPlayer(m_dataSource->getPlayerWithNumber(indexPath.row, searchText()));
        return;
    }
    // The old data source survives a refresh, so without this test a tap on the loading row would
    // open a player from the previous list.
    if (!m_isLoading)
        openPlayer(m_dataSource->playerForIndexPath(indexPath));
}

void teamMembersController::openPlayer(const std::shared_ptr<Player> &player)
{
    if (player && navigationController())
        navigationController()->pushViewController(kit::ViewController::create<teamMemberController>(player), true);
}

bool teamMembersController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}
