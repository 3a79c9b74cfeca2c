/*
 * Loads and shows one match's commentary as table rows. Making the screen builds its view, so
 * viewDidLoad runs within the constructor and the first request starts there. The reply arrives in
 * matchCommentsDidLoad, which wraps the records in a new data source and reloads the table. The
 * table callbacks choose between the loading row, the comments and the empty-content view from the
 * loading flag and that data source. A refresh sends two requests, for the comments and for the
 * match, through separate loaders.
 */
#include "match/matchCommentsController.h"

#include "league/Match.h"
#include "league/Player.h"
#include "league/teamMemberController.h"
#include "match/matchCommentsControllerCell.h"
#include "match/matchTables.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/Font.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TableView.h>

matchCommentsController::matchCommentsController(const Match &match)
    : matchHeaderController(match)
{
    // Called from this constructor's body because viewDidLoad is virtual: run from the base
    // constructor, it would resolve to the base version and loadEvents would not be called.
    makeMatchView();
    setTitle(kit::Strings::localized(QStringLiteral("NSLocalizedStringMatchCommentary")));
}

matchCommentsController::~matchCommentsController()
{
    releaseLoader(m_eventsLoader);
}

void matchCommentsController::viewDidLoad()
{
    matchHeaderController::viewDidLoad();
    matchTables::setRefreshButton(this, [this] { rightBarButtonItemDidPress(); });
    loadEvents();
}

void matchCommentsController::loadEvents()
{
    if (!m_eventsLoader)
        m_eventsLoader = std::make_unique<matchCommentsLoader>(this);
    // Set before the table reload, so that the table asks for the single loading row. The previous
    // data source stays in place until a reply replaces it.
    setLoading(true);
    tableView()->reloadData();
    m_eventsLoader->loadmatchComments(m_match->match_id);
}

void matchCommentsController::rightBarButtonItemDidPress()
{
    loadEvents();
    loadMatch();
}

void matchCommentsController::matchCommentsDidLoad(const QList<std::shared_ptr<matchCommentsEvent>> &comments)
{
    setLoading(false);
    m_dataSource = std::make_unique<matchCommentsControllerDataSource>(comments);
    tableView()->reloadData();
}

int matchCommentsController::numberOfSectionsInTableView(kit::TableView *tableView)
{
    placeTableHeader(tableView, m_dataSource && m_dataSource->getEventsCount() > 0, QStringLiteral("NSLocalizedStringMatchCommentaryNoMessages"));
    return 1;
}

int matchCommentsController::numberOfRowsInSection(kit::TableView *, int)
{
    if (isLoading())
        return 1;
    return m_dataSource ? m_dataSource->getEventsCount() : 0;
}

double matchCommentsController::heightForRowAtIndexPath(kit::TableView *, const kit::IndexPath &indexPath)
{
    if (isLoading())
        return 44;
    const std::shared_ptr<matchCommentsEvent> comment = m_dataSource->getEvent(indexPath.row);
    if (!comment)
        return 0;
    // The text gets the width the minute column leaves: in a phone view 320 points wide, 320 - 70
    // = 250.
    const double width = view()->frame().width() - matchCommentsControllerCell::minuteWidth();
    return matchCommentsControllerCell::textFont().heightOfText(comment->comentary, width);
}

kit::TableViewCell *matchCommentsController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (isLoading())
        return matchTables::loadingRow(tableView);
    auto *cell = static_cast<matchCommentsControllerCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell")));
    if (!cell)
        cell = new matchCommentsControllerCell(QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
    cell->setBackgroundView(matchTables::rowBackground(indexPath.row, kit::Color::whiteColor(), matchTables::rowGrey()));
    if (const std::shared_ptr<matchCommentsEvent> comment = m_dataSource->getEvent(indexPath.row))
        cell->setCellContent(*comment);
    return cell;
}

void matchCommentsController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Tests the row on screen, not isLoading(): the match reply can clear the loading flag while
    // the loading row, which stands for no comment, is still shown.
    if (showsLoadingRow() || !m_dataSource || !navigationController())
        return;
    const std::shared_ptr<matchCommentsEvent> comment = m_dataSource->getEvent(indexPath.row);
    // An event whose reply names no player carries an empty Player, so the identifier is tested,
    // not just the pointer. With sideType 0, the default, the row is only deselected.
    if (comment && comment->isClubEvent() && !comment->player->player_id.isEmpty())
        navigationController()->pushViewController(create<teamMemberController>(comment->player), true);
}

bool matchCommentsController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

