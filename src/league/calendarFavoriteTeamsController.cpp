/*
 * Shows the loaded clubs with their favourite marks and writes each change to the favourites
 * store. A mark lives in two places, the Team records behind the rows and the store, and every
 * change here has to reach both. The loader's answer arrives in teamsDidLoad(), which copies the
 * stored marks onto the new records. Taps and toolbar buttons then go the other way: record first,
 * then store, and last the delegate, which gets the resulting list of identifiers.
 */
#include "league/calendarFavoriteTeamsController.h"

#include "league/Team.h"
#include "league/calendarFavoriteTeamsControllerDelegate.h"
#include "league/calendarFavoriteTeamsStorageHelper.h"
#include "league/teamsControllerCell.h"
#include "league/teamsLoader.h"
#include "net/LoaderFailureCode.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/Strings.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationBar.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TableView.h>
#include <kit/ui/Toolbar.h>

namespace {

// Loading rows and club rows need separate identifiers: a plain cell handed out for a club row
// would break the cast in cellForRowAtIndexPath().
const QString LoadingCellIdentifier = QStringLiteral("LoadingCell");
const QString CellIdentifier = QStringLiteral("Cell");

calendarFavoriteTeamsStorageHelper &store()
{
    return calendarFavoriteTeamsStorageHelper::instance();
}

kit::TableViewCell::AccessoryType accessoryFor(const Team &team)
{
    return team.isFavorite ? kit::TableViewCell::AccessoryType::Checkmark : kit::TableViewCell::AccessoryType::None;
}

} // namespace

calendarFavoriteTeamsController::calendarFavoriteTeamsController()
    : kit::TableViewController(kit::TableView::Style::Plain)
{
    // The tab bar makes way for this screen's own toolbar.
    setHidesBottomBarWhenPushed(true);
    setTitle(kit::Strings::localized(QStringLiteral("UIViewControllerTitleFavoriteTeams")));
}

calendarFavoriteTeamsController::~calendarFavoriteTeamsController()
{
    m_delegate = nullptr;
    releaseLoader(m_loader);
}

void calendarFavoriteTeamsController::viewDidLoad()
{
    kit::TableViewController::viewDidLoad();
    const double width = DeviceDetection::isPad() ? 364 : 140;
    // Both buttons share one handler, which tells them apart by tag alone.
    const auto button = [this, width](const QString &key, int tag) {
        auto item = kit::BarButtonItem::withTitle(kit::Strings::localized(key), kit::BarButtonItem::Style::Bordered,
            [this](kit::BarButtonItem *sender) { toolbarBtnDidPress(sender); });
        item->setTag(tag);
        item->setWidth(width);
        return item;
    };
    setToolbarItems({ kit::BarButtonItem::flexibleSpace(), button(QStringLiteral("NSLocalizedBarButtonItemDeselectAll"), DeselectAllTag),
        kit::BarButtonItem::flexibleSpace(), button(QStringLiteral("NSLocalizedBarButtonItemSelectAll"), SelectAllTag),
        kit::BarButtonItem::flexibleSpace() });

    // Loading starts here and not in viewWillAppear(), so coming back to a picker that was kept
    // shows its list without a new request.
    loadTeams();

    if (kit::NavigationController *navigation = navigationController())
        navigation->toolbar()->setTintColor(navigation->navigationBar()->tintColor());
}

void calendarFavoriteTeamsController::viewWillAppear(bool animated)
{
    kit::log("%s", "-[calendarFavoriteTeamsController viewWillAppear:]");
    kit::TableViewController::viewWillAppear(animated);
    // The toolbar belongs to the navigation controller, which other screens share, so it is shown
    // on entry here and hidden again in viewWillDisappear().
    if (kit::NavigationController *navigation = navigationController())
        navigation->setToolbarHidden(false, false);
}

void calendarFavoriteTeamsController::viewWillDisappear(bool animated)
{
    kit::TableViewController::viewWillDisappear(animated);
    if (kit::NavigationController *navigation = navigationController())
        navigation->setToolbarHidden(true, false);
}

void calendarFavoriteTeamsController::loadTeams()
{
    if (!m_loader)
        m_loader = std::make_unique<teamsLoader>(this);
    // Flag and reload come before the request, so the loading row is in place by the time an
    // answer ends the loading state.
    m_isLoading = true;
    tableView()->reloadData();
    m_loader->loadTeams();
}

void calendarFavoriteTeamsController::teamsDidLoad(const QList<std::shared_ptr<Team>> &teams)
{
    m_isLoading = false;
    m_teamsArray = teams;
    // Marks are only added here. A stored identifier that matches no loaded club changes no row
    // but stays in the store.
    const QStringList favorites = store().favoriteTeamIdentifiers();
    for (const QString &identifier : favorites) {
        for (const std::shared_ptr<Team> &team : teams) {
            if (team->isIdentifierEqualTo(identifier))
                team->isFavorite = true;
        }
    }
    tableView()->reloadData();
}

void calendarFavoriteTeamsController::teamsLoadingFail(int code)
{
    m_isLoading = false;
    // m_teamsArray is left alone on failure: an earlier list shows again, and without one the
    // table has no section.
    if (code == LoaderFailureCode::Transport)
        JSONResponseConnectionLoader::showError(code);
    tableView()->reloadData();
}

void calendarFavoriteTeamsController::toolbarBtnDidPress(kit::BarButtonItem *button)
{
    if (button->tag() == SelectAllTag) {
        markAllTeams(true);
        // Read back after marking, so the delegate gets the whole stored list, including marks for
        // clubs that are not in the loaded list.
        tellDelegate(store().favoriteTeamIdentifiers());
    } else if (button->tag() == DeselectAllTag) {
        markAllTeams(false);
        // Clubs the server no longer lists may still be marked in the store;
        // left there, they would turn the calendar's filter back on at its
        // next load. Unmark every stored club, not only the listed ones.
        const QStringList stillMarked = store().favoriteTeamIdentifiers();
        // The loop runs over its own copy of the list, so unmarking in the store does not disturb
        // it. The store is given a Team, so a record holding just the identifier stands in for
        // each club.
        for (const QString &identifier : stillMarked) {
            Team team;
            team.team_id = identifier;
            store().setFavoriteTeam(team, false);
        }
        // The store is already cleared at this point. In the calendar an empty list switches the
        // filter off, so all fixtures show again.
        tellDelegate({});
    }
    tableView()->reloadData();
}

void calendarFavoriteTeamsController::markAllTeams(bool favorite)
{
    // Before the first successful load there are no records to mark, and the store is left as it
    // is.
    if (!m_teamsArray)
        return;
    for (const std::shared_ptr<Team> &team : std::as_const(*m_teamsArray)) {
        team->isFavorite = favorite;
        store().setFavoriteTeam(*team, favorite);
    }
}

void calendarFavoriteTeamsController::tellDelegate(const QStringList &teamIdentifiers)
{
    if (m_delegate)
        m_delegate->favoriteTeamsListDidChange(teamIdentifiers);
}

int calendarFavoriteTeamsController::numberOfSectionsInTableView(kit::TableView *)
{
    if (m_isLoading)
        return 1;
    // A loaded but empty list still gives one section with no rows; only a list that never loaded
    // gives no section.
    return m_teamsArray ? 1 : 0;
}

int calendarFavoriteTeamsController::numberOfRowsInSection(kit::TableView *, int)
{
    if (m_isLoading)
        return 1;
    return m_teamsArray ? int(m_teamsArray->size()) : 0;
}

double calendarFavoriteTeamsController::heightForRowAtIndexPath(kit::TableView *, const kit::IndexPath &)
{
    if (m_isLoading)
        return 44;
    return DeviceDetection::isPad() ? 122 : 65;
}

kit::TableViewCell *calendarFavoriteTeamsController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (m_isLoading) {
        // The picker's loading row is an empty plain row.
        if (kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(LoadingCellIdentifier))
            return cell;
        return new kit::TableViewCell(kit::TableViewCell::Style::Default, LoadingCellIdentifier);
    }

    auto *cell = static_cast<teamsControllerCell *>(tableView->dequeueReusableCellWithIdentifier(CellIdentifier));
    if (!cell) {
        cell = new teamsControllerCell(kit::TableViewCell::Style::Subtitle, CellIdentifier);
        cell->textLabel()->setBackgroundColor(kit::Color::clear());
        cell->detailTextLabel()->setBackgroundColor(kit::Color::clear());
    }
    // The row is in range because numberOfRowsInSection() reports this list's size, so
    // m_teamsArray has to be followed by a table reload whenever it is replaced.
    const Team &team = *m_teamsArray->at(indexPath.row);
    // Set on every pass, since a reused cell still carries the mark of the club it showed before.
    cell->setAccessoryType(accessoryFor(team));
    // Rows alternate grey and white, the first one grey. The colour is the
    // cell's own rather than a background view's: kit draws the check mark
    // on the cell itself, under any background view, where it would be hidden.
    cell->setBackgroundColor(indexPath.row % 2 == 1 ? kit::Color::whiteColor() : kit::Color::rgb(245, 245, 245));
    cell->imageView()->setImage(kit::Image::named(
        QStringLiteral("soccer.bundle/team/%1%2.png").arg(team.team_alias, DeviceDetection::getImagePostfixIgnoringRetina())));
    cell->textLabel()->setText(DeviceDetection::isPad() ? team.name_full : team.team_name);
    cell->detailTextLabel()->setText(team.town);
    return cell;
}

void calendarFavoriteTeamsController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    // Ignores taps on the loading row, which has no club behind it even when an earlier list is
    // still held.
    if (m_isLoading || !m_teamsArray || indexPath.row >= m_teamsArray->size())
        return;
    tableView->deselectRowAtIndexPath(indexPath, true);
    Team &team = *m_teamsArray->at(indexPath.row);
    team.isFavorite = !team.isFavorite;
    // Changes the mark on the existing cell, without reloading the table; a row that has no cell
    // gets its mark from the record when it is next built.
    if (kit::TableViewCell *cell = tableView->cellForRowAtIndexPath(indexPath))
        cell->setAccessoryType(accessoryFor(team));
    // Stored before the list is read back, so the delegate sees this tap: with A and B stored,
    // tapping B passes on A alone, and tapping it again passes on both.
    store().setFavoriteTeam(team, team.isFavorite);
    tellDelegate(store().favoriteTeamIdentifiers());
}

bool calendarFavoriteTeamsController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}
