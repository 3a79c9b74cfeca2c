/*
 * Shows the league table and switches it between a loading row and the clubs' rows. loadTeamRanks
 * raises m_isLoading and starts the loader; either loader callback lowers the flag and reloads the
 * table, from a new data source on success or the former one on failure. The row count, cell and
 * tap methods test that flag first, so it has to change before the reloadData call that depends on
 * it. The column header is the same kind of view as the lines in the rows, built for the current
 * width.
 */
#include "league/teamsRankController.h"

#include "league/teamCalendarController.h"
#include "league/teamRanksLoader.h"
#include "league/teamsRankControllerCell.h"
#include "league/teamsRankDataSource.h"
#include "league/teamsRankEntryView.h"
#include "league/teamsRankPosition.h"
#include "net/LoaderFailureCode.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"
#include "ui/loadingCell.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/Strings.h>
#include <kit/ui/AfterNextPaint.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/TabBarItem.h>

teamsRankController::teamsRankController()
    : kit::TableViewController(kit::TableView::Style::Plain)
{
    setTitle(kit::Strings::localized(QStringLiteral("UIViewControllerTitleRanks")));
    tabBarItem()->setImage(
        kit::Image::named(QStringLiteral("images.bundle/sc-icon-rank%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina())));
}

// Defined here because the header only forward-declares the loader and the data source, and
// unique_ptr needs their complete types to delete them.
teamsRankController::~teamsRankController()
{
    m_dataSource.reset();
    releaseLoader(m_ranksLoader);
}

// One height shared by the table's rows, the loading row and the column header.
double teamsRankController::rowHeight() const
{
    return DeviceDetection::isPad() ? 45 : 23;
}

void teamsRankController::viewDidLoad()
{
    tableView()->setRowHeight(rowHeight());
    kit::TableViewController::viewDidLoad();
    loadTeamRanks();
    // Stays enabled while a load runs: a tap starts a new load that stops the running one.
    navigationItem()->setRightBarButtonItem(
        kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Refresh, [this](kit::BarButtonItem *) { loadTeamRanks(); }));
}

void teamsRankController::loadTeamRanks()
{
    if (!m_ranksLoader)
        m_ranksLoader = std::make_unique<teamRanksLoader>(this);
    // Raised before reloadData so the table asks for the loading row, and before the request so
    // that a callback finds the flag set and can lower it.
    m_isLoading = true;
    tableView()->reloadData();
    m_ranksLoader->loadRanks();
}

void teamsRankController::teamRanksDidLoad(const QList<std::shared_ptr<teamsRankPosition>> &positions)
{
    m_isLoading = false;
    m_dataSource = std::make_unique<teamsRankDataSource>(positions);
    tableView()->reloadData();
    const int rows = m_dataSource->getTeamsCount();
    kit::log("%s %d rows", "teamRanksDidLoad:", rows);
    // The first row's cell paints in the frame that shows the new rows.
    if (kit::TableViewCell *first = tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0)))
        kit::AfterNextPaint::watch(first, [rows] { kit::log("%s %d rows", "teamRanksDidPaint:", rows); });
}

void teamsRankController::teamRanksLoadingFail(int code)
{
    m_isLoading = false;
    // Only a transport failure (1) brings up a message here; a refused query (-1) just ends the
    // loading state. After a failed first load there is no data source, so the table has no rows.
    if (code == LoaderFailureCode::Transport)
        teamRanksLoader::showError(code);
    // The rows of the last successful load, if any, show again.
    tableView()->reloadData();
}

bool teamsRankController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void teamsRankController::viewDidLayoutSubviews()
{
    m_sizeWatch.reloadIfResized(tableView());
}

int teamsRankController::numberOfSectionsInTableView(kit::TableView *)
{
    m_sizeWatch.builtFor(view()->bounds().size());
    return 1;
}

int teamsRankController::numberOfRowsInSection(kit::TableView *, int)
{
    if (m_isLoading)
        return 1;
    return m_dataSource ? m_dataSource->getTeamsCount() : 0;
}

kit::TableViewCell *teamsRankController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (m_isLoading) {
        // Both casts in this method rely on each reuse identifier serving one cell class; an
        // identifier shared by the two would hand back a cell of the wrong type.
        auto *cell = static_cast<loadingCell *>(tableView->dequeueReusableCellWithIdentifier(loadingCell::reuseIdentifierText()));
        if (!cell) {
            cell = new loadingCell(kit::TableViewCell::Style::Default, loadingCell::reuseIdentifierText());
            cell->setHeight(rowHeight());
        }
        return cell;
    }
    const QString identifier = QStringLiteral("Cell");
    auto *cell = static_cast<teamsRankControllerCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = new teamsRankControllerCell(kit::TableViewCell::Style::Default, identifier);
    // m_dataSource is used without a null test because, outside loading, the row count is above
    // zero only when it exists.
    if (const auto position = m_dataSource->getPosition(indexPath.row))
        cell->setContent(*position);
    return cell;
}

double teamsRankController::heightForHeaderInSection(kit::TableView *, int section)
{
    return section == 0 ? rowHeight() : 0;
}

kit::View *teamsRankController::viewForHeaderInSection(kit::TableView *, int section)
{
    if (section != 0)
        return nullptr;
    const double height = rowHeight();
    auto *header = new teamsRankEntryView(QRectF(0, 0, view()->frame().width(), height));
    // In the order of labelsArray: rk, team, then the seven figures, nine in all. The loop reads
    // the keys by label index, so a label added there needs a key here; the emblem is no label and
    // has none.
    const QStringList keys { "NSLocalizedStringTableRK", "NSLocalizedStringTableTeam", "NSLocalizedStringTablePL", "NSLocalizedStringTableW",
        "NSLocalizedStringTableD", "NSLocalizedStringTableL", "NSLocalizedStringTableGS", "NSLocalizedStringTableGA",
        "NSLocalizedStringTablePts" };
    const QList<kit::Label *> &labels = header->labelsArray();
    for (int i = 0; i < labels.size(); ++i) {
        labels[i]->setText(kit::Strings::localized(keys.at(i)));
        labels[i]->setFont(kit::Font::boldSystemFont(labels[i]->font().pointSize() - 1));
    }
    auto *line = new kit::View(QRectF(0, height - 1, header->frame().width(), 1));
    line->setBackgroundColor(kit::Color::blackColor());
    header->addSubview(line);
    return header;
}

void teamsRankController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    // The loading row is row 0 as well: without this test, a tap on it during a refresh would open
    // the first club of the former table.
    if (m_isLoading)
        return;
    tableView->deselectRowAtIndexPath(indexPath, true);
    const auto position = m_dataSource ? m_dataSource->getPosition(indexPath.row) : nullptr;
    if (!position)
        return;
    navigationController()->pushViewController(kit::ViewController::create<teamCalendarController>(*position), true);
}
