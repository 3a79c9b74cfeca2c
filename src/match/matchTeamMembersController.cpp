/*
 * Joins two sources into a line-up: the match's squad entries give the order, the loaded players
 * give the details. loadPlayers raises m_isLoading, and the table shows a single loading row until
 * teamMembersDidLoad or teamMembersLoadingFail lowers the flag and reloads. Success swaps in two
 * data sources, starters at index 0 and substitutes at index 1, which the table callbacks index by
 * section. Photos are asked for later, after a delay or when scrolling stops, and imageDidLoad
 * puts them into the visible cells.
 */
#include "match/matchTeamMembersController.h"

#include "league/Match.h"
#include "league/Player.h"
#include "league/Team.h"
#include "league/teamMemberController.h"
#include "match/matchTables.h"
#include "match/matchTeamMembersControllerCell.h"
#include "net/LoaderFailureCode.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/Strings.h>
#include <kit/foundation/Timer.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TableView.h>

namespace {
// The photos of the rows on screen are fetched once the list has settled.
constexpr double photosDelaySeconds = 1.0;
}

// The screen keeps its own Match object, so the caller's may go away; the club is shared. A
// missing club is logged and tolerated: the title and the requested id are then empty, and both
// sections come out without rows.
matchTeamMembersController::matchTeamMembersController(const Match &match, const std::shared_ptr<Team> &team)
    : kit::TableViewController(kit::TableView::Style::Plain)
    , m_match(std::make_shared<Match>(match))
    , m_team(team)
{
    if (!m_team)
        kit::log(QStringLiteral("%1 no club given").arg(QStringLiteral("-[matchTeamMembersController initWithMatch:team:]")));
}

// The data sources and the loader hold this screen as their delegate, so both are let go before
// the members are destroyed.
matchTeamMembersController::~matchTeamMembersController()
{
    releaseDataSources();
    releaseLoader(m_loader);
}

void matchTeamMembersController::viewDidLoad()
{
    kit::TableViewController::viewDidLoad();
    setTitle(m_team ? m_team->team_name : QString());
    loadPlayers();
    matchTables::setRefreshButton(this, [this] { rightBarButtonItemDidPress(); });
}

// One loader serves the first load and all refreshes. The flag goes up before the request, so a
// reply that came from inside the call would still find it set and clear it last. The former data
// sources stay in place until a new reply succeeds.
void matchTeamMembersController::loadPlayers()
{
    if (!m_loader)
        m_loader = std::make_unique<teamMembersLoader>(this);
    m_isLoading = true;
    tableView()->reloadData();
    m_loader->loadTeamPlayers(m_team ? m_team->team_id : QString());
}

// The result follows the entries, not the squad: entries 9, 4 against a squad listed 4, 9 give 9,
// 4. Numbers are compared as texts, so "07" does not find "7", and a number entered twice gives
// its player twice.
QList<std::shared_ptr<Player>> matchTeamMembersController::playersForEntries(const QVariantList &entries, const QList<std::shared_ptr<Player>> &squad)
{
    QList<std::shared_ptr<Player>> players;
    for (const QVariant &entry : entries) {
        const QString number = entry.toMap().value(QStringLiteral("number")).toString();
        // No number is nobody's: squad members without one (the coach)
        // are never in a line-up.
        if (number.isEmpty())
            continue;
        // The squad may hold null elements, so the pointer is tested before its number is read.
        const auto found = std::find_if(squad.cbegin(), squad.cend(), [&](const auto &player) { return player && player->number == number; });
        if (found != squad.cend())
            players.append(*found);
    }
    return players;
}

std::shared_ptr<matchTeamMembersControllerDataSource> matchTeamMembersController::makeDataSource(const QList<std::shared_ptr<Player>> &players)
{
    auto dataSource = std::make_shared<matchTeamMembersControllerDataSource>(players);
    dataSource->setDelegate(this);
    return dataSource;
}

// A data source is shared and may outlive this list, so it loses its pointer to the screen before
// it is dropped. Otherwise a late photo of an old line-up could be reported for a row of the new
// one.
void matchTeamMembersController::releaseDataSources()
{
    for (const auto &dataSource : std::as_const(m_dataSourcesArray))
        dataSource->setDelegate(nullptr);
    m_dataSourcesArray.clear();
}

void matchTeamMembersController::teamMembersDidLoad(const QList<std::shared_ptr<Player>> &players)
{
    m_isLoading = false;
    releaseDataSources();
    const QVariantMap squad = m_team ? m_match->getTeamSquad(*m_team) : QVariantMap();
    // The order of these two appends is the section order: titleForHeaderInSection names index 0
    // the main squad and index 1 the second. Both are added even when empty, so a match without a
    // squad still shows two headers.
    m_dataSourcesArray.append(makeDataSource(playersForEntries(squad.value(QStringLiteral("start")).toList(), players)));
    m_dataSourcesArray.append(makeDataSource(playersForEntries(squad.value(QStringLiteral("sub")).toList(), players)));
    tableView()->reloadData();
    kit::Timer::performAfterDelay(this, photosDelaySeconds, [this] { loadImagesForOnscreenRows(); });
}

// Only a transport failure shows a message; other codes just end the loading row. After a failed
// refresh the previous line-up comes back, while a failed first load leaves no sections.
void matchTeamMembersController::teamMembersLoadingFail(int code)
{
    m_isLoading = false;
    if (code == LoaderFailureCode::Transport)
        JSONResponseConnectionLoader::showError(code);
    tableView()->reloadData();
}

int matchTeamMembersController::numberOfSectionsInTableView(kit::TableView *)
{
    return m_isLoading ? 1 : int(m_dataSourcesArray.size());
}

int matchTeamMembersController::numberOfRowsInSection(kit::TableView *, int section)
{
    if (m_isLoading)
        return 1;
    return m_dataSourcesArray.at(section)->getPlayersCount();
}

QString matchTeamMembersController::titleForHeaderInSection(kit::TableView *, int section)
{
    if (m_isLoading)
        return {};
    return kit::Strings::localized(section == 0 ? QStringLiteral("NSLocalizedStringMainSquad") : QStringLiteral("NSLocalizedStringSecondSquad"));
}

double matchTeamMembersController::heightForRowAtIndexPath(kit::TableView *, const kit::IndexPath &)
{
    if (m_isLoading)
        return 44;
    return DeviceDetection::isPad() ? 72 : 60;
}

kit::TableViewCell *matchTeamMembersController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (m_isLoading)
        return matchTables::loadingRow(tableView);
    auto *cell = static_cast<matchTeamMembersControllerCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell")));
    if (!cell)
        cell = new matchTeamMembersControllerCell(QStringLiteral("Cell"));
    // The colour goes by the row within its section, so the substitutes start again with grey.
    cell->setBackgroundView(matchTables::rowBackground(indexPath.row, matchTables::rowGrey(), kit::Color::whiteColor()));
    const auto &dataSource = m_dataSourcesArray.at(indexPath.section);
    const kit::Image photo = dataSource->getPlayerImageWithNumber(indexPath.row);
    // The picture is set in either case, because a reused cell may still show another player's
    // photo.
    cell->imageView()->setImage(photo.isNull() ? matchTeamMembersControllerDataSource::getPlaceholderImage() : photo);
    if (const std::shared_ptr<Player> player = dataSource->getPlayerWithNumber(indexPath.row))
        cell->setCellContent(*player);
    return cell;
}

void matchTeamMembersController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    // The loading row is row 0 of section 0; without this test a tap on it would look up a player
    // in data sources that may be old or not there yet.
    if (m_isLoading)
        return;
    tableView->deselectRowAtIndexPath(indexPath, true);
    const std::shared_ptr<Player> player = m_dataSourcesArray.at(indexPath.section)->getPlayerWithNumber(indexPath.row);
    if (player && navigationController())
        navigationController()->pushViewController(create<teamMemberController>(player), true);
}

void matchTeamMembersController::loadImagesForOnscreenRows()
{
    if (m_isLoading)
        return;
    QList<kit::IndexPath> rows = tableView()->indexPathsForVisibleRows();
    // The visible rows may name sections the array does not have; those are removed here because
    // the lookups below use at(), which needs a valid index.
    rows.removeIf([this](const kit::IndexPath &indexPath) { return indexPath.section >= m_dataSourcesArray.size(); });
    matchTables::loadImagesForRows(
        tableView(), rows,
        [this](const kit::IndexPath &indexPath) { return m_dataSourcesArray.at(indexPath.section)->getPlayerImageWithNumber(indexPath.row); },
        [this](const kit::IndexPath &indexPath) { m_dataSourcesArray.at(indexPath.section)->loadPlayerImageWithNumber(indexPath.row); });
}

// The report carries a row but no section, so the visible rows with that number are checked in
// both. If substitute 3 gets a photo, starter 3 is looked at too, and each takes its own section's
// picture or is skipped while it has none.
void matchTeamMembersController::imageDidLoad(int row)
{
    if (m_isLoading)
        return;
    const QList<kit::IndexPath> visible = tableView()->indexPathsForVisibleRows();
    for (const kit::IndexPath &indexPath : visible) {
        if (indexPath.row != row || indexPath.section >= m_dataSourcesArray.size())
            continue;
        const kit::Image photo = m_dataSourcesArray.at(indexPath.section)->getPlayerImageWithNumber(row);
        if (photo.isNull())
            continue;
        if (kit::TableViewCell *cell = tableView()->cellForRowAtIndexPath(indexPath))
            cell->imageView()->setImage(photo);
    }
}

// A drag that ends with momentum waits for scrollViewDidEndDecelerating, so rows that merely fly
// past ask for no photos.
void matchTeamMembersController::scrollViewDidEndDragging(kit::ScrollView *, bool willDecelerate)
{
    if (!willDecelerate)
        loadImagesForOnscreenRows();
}

void matchTeamMembersController::scrollViewDidEndDecelerating(kit::ScrollView *)
{
    loadImagesForOnscreenRows();
}

bool matchTeamMembersController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}
