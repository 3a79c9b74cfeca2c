#include "match/matchCommentsController.h"

#include "league/Match.h"
#include "league/calendarMatchEntryView.h"
#include "league/Player.h"
#include "league/teamMemberController.h"
#include "match/matchCommentsControllerCell.h"
#include "match/matchHeader.h"
#include "match/matchTables.h"
#include "net/LoaderFailureCode.h"
#include "ui/DeviceDetection.h"
#include "ui/loadingCell.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/Font.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TableView.h>

matchCommentsController::matchCommentsController(const Match &match)
    : kit::TableViewController(kit::TableView::Style::Plain)
    , m_match(std::make_shared<Match>(match))
{
    // Reading the view builds it now: the comments request starts as the
    // screen is made, when the match card builds its rows.
    m_matchView = matchHeader::make(*m_match, view()->frame().width());
    setTitle(kit::Strings::localized(QStringLiteral("NSLocalizedStringMatchCommentary")));
}

matchCommentsController::~matchCommentsController()
{
    matchTables::releaseLoader(m_eventsLoader);
    matchTables::releaseLoader(m_calendarLoader);
    delete m_matchView;
}

void matchCommentsController::viewDidLoad()
{
    kit::TableViewController::viewDidLoad();
    matchTables::setRefreshButton(this, [this] { rightBarButtonItemDidPress(); });
    loadEvents();
}

void matchCommentsController::loadEvents()
{
    if (!m_eventsLoader)
        m_eventsLoader = std::make_unique<matchCommentsLoader>(this);
    m_isLoading = true;
    tableView()->reloadData();
    m_eventsLoader->loadmatchComments(m_match->match_id);
}

void matchCommentsController::loadMatch()
{
    if (!m_calendarLoader)
        m_calendarLoader = std::make_unique<calendarLoader>(this);
    m_calendarLoader->loadMatch(m_match->match_id);
}

void matchCommentsController::rightBarButtonItemDidPress()
{
    loadEvents();
    loadMatch();
}

void matchCommentsController::matchCommentsDidLoad(const QList<std::shared_ptr<matchCommentsEvent>> &comments)
{
    m_isLoading = false;
    m_dataSource = std::make_unique<matchCommentsControllerDataSource>(comments);
    tableView()->reloadData();
}

void matchCommentsController::matchCommentsLoadingFail(int code)
{
    m_isLoading = false;
    if (code == LoaderFailureCode::Transport)
        JSONResponseConnectionLoader::showError(code);
    tableView()->reloadData();
}

void matchCommentsController::calendarDidLoad(const QList<std::shared_ptr<PlayDay>> &days)
{
    // The table is not reloaded here: the comments request may still run.
    m_isLoading = false;
    matchHeader::showReloadedMatch(days, m_matchView, this);
}

int matchCommentsController::numberOfSectionsInTableView(kit::TableView *tableView)
{
    if (m_isLoading) {
        tableView->setTableHeaderView(nullptr);
        return 1;
    }
    if (!m_dataSource || m_dataSource->getEventsCount() == 0) {
        matchTables::setLogoAboutEmptyContent(tableView, view(), true, QStringLiteral("NSLocalizedStringMatchCommentaryNoMessages"));
        return 1;
    }
    matchTables::setLogoAboutEmptyContent(tableView, view(), false, QString());
    matchHeader::resize(m_matchView, view()->frame().width());
    tableView->setTableHeaderView(m_matchView);
    return 1;
}

int matchCommentsController::numberOfRowsInSection(kit::TableView *, int)
{
    if (m_isLoading)
        return 1;
    return m_dataSource ? m_dataSource->getEventsCount() : 0;
}

double matchCommentsController::heightForRowAtIndexPath(kit::TableView *, const kit::IndexPath &indexPath)
{
    if (m_isLoading)
        return 44;
    const std::shared_ptr<matchCommentsEvent> comment = m_dataSource->getEvent(indexPath.row);
    if (!comment)
        return 0;
    const double width = view()->frame().width() - matchCommentsControllerCell::minuteWidth();
    return matchCommentsControllerCell::textFont().heightOfText(comment->comentary, width);
}

kit::TableViewCell *matchCommentsController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (m_isLoading) {
        kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(loadingCell::reuseIdentifierText());
        return cell ? cell : new loadingCell;
    }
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
    if (m_isLoading || !m_dataSource || !navigationController())
        return;
    const std::shared_ptr<matchCommentsEvent> comment = m_dataSource->getEvent(indexPath.row);
    if (comment && comment->isClubEvent() && !comment->player->player_id.isEmpty())
        navigationController()->pushViewController(create<teamMemberController>(comment->player), true);
}

bool matchCommentsController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}
