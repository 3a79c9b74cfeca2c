/*
 * Lists a match's events in a table and opens a video or a player card from a row. loadEvents
 * raises the loading flag, reloads the table to show a single waiting row and then starts the
 * loader; liveScoreDidLoad lowers the flag, replaces the data source and reloads again. The row
 * methods test isLoading() before they touch the data source, because during a load it may be null
 * or hold the previous events. The match, its header and the loading flag come from
 * matchHeaderController.
 */
#include "match/liveScoreController.h"

#include "league/Match.h"
#include "league/Player.h"
#include "league/Team.h"
#include "league/calendarMatchEntryView.h"
#include "league/teamMemberController.h"
#include "match/liveScoreControllerCell.h"
#include "match/matchTables.h"
#include "media/webViewController.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TableView.h>

liveScoreController::liveScoreController(const Match &match)
    : matchHeaderController(match)
{
    makeMatchView();
    setTitle(kit::Strings::localized(QStringLiteral("NSLocalizedStringLiveScore")));
}

liveScoreController::~liveScoreController()
{
    releaseLoader(m_eventsLoader);
}

void liveScoreController::viewDidLoad()
{
    matchHeaderController::viewDidLoad();
    // The refresh button calls back into this screen and repeats both loads, the events and the
    // match.
    matchTables::setRefreshButton(this, [this] { rightBarButtonItemDidPress(); });
    loadEvents();
}

void liveScoreController::loadEvents()
{
    // One loader serves the first load and each refresh; the destructor releases it.
    if (!m_eventsLoader)
        m_eventsLoader = std::make_unique<liveScoreLoader>(this);
    // The flag goes up before the reload, so that the table is answered with the waiting row and
    // not with old events.
    setLoading(true);
    tableView()->reloadData();
    m_eventsLoader->loadliveScore(m_match->match_id);
}

void liveScoreController::rightBarButtonItemDidPress()
{
    loadEvents();
    loadMatch();
}

void liveScoreController::liveScoreDidLoad(const QList<std::shared_ptr<liveScoreEvent>> &events)
{
    setLoading(false);
    // Replaced whole on each load, so events are not merged with earlier ones. The reload comes
    // last because it reads both the flag and this source.
    m_dataSource = std::make_unique<liveScoreControllerDataSource>(events);
    tableView()->reloadData();
}

int liveScoreController::numberOfSectionsInTableView(kit::TableView *tableView)
{
    // The condition is false before the first answer and after an empty one; the text is the one
    // for a match without events.
    placeTableHeader(tableView, m_dataSource && m_dataSource->getEventsCount() > 0, QStringLiteral("NSLocalizedStringLivescoreNoMessages"));
    return 1;
}

int liveScoreController::numberOfRowsInSection(kit::TableView *, int)
{
    // One row while loading, however many events the last load left; after that one for each
    // event, or none if no load has succeeded yet.
    if (isLoading())
        return 1;
    return m_dataSource ? m_dataSource->getEventsCount() : 0;
}

double liveScoreController::heightForRowAtIndexPath(kit::TableView *, const kit::IndexPath &indexPath)
{
    if (isLoading())
        return 44;
    const std::shared_ptr<liveScoreEvent> event = m_dataSource->getEvent(indexPath.row);
    // A row without an event still needs a height and gets that of a plain line.
    return event ? liveScoreControllerCell::rowHeight(*event) : liveScoreControllerCell::baseHeight();
}

kit::TableViewCell *liveScoreController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (isLoading())
        return matchTables::loadingRow(tableView);
    // The cast is unchecked, so the identifier "Cell" must stay reserved for
    // liveScoreControllerCell in this table.
    auto *cell = static_cast<liveScoreControllerCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell")));
    if (!cell)
        cell = new liveScoreControllerCell(QStringLiteral("Cell"));
    cell->setBackgroundView(matchTables::rowBackground(indexPath.row, kit::Color::whiteColor(), matchTables::rowGrey()));
    const std::shared_ptr<liveScoreEvent> event = m_dataSource->getEvent(indexPath.row);
    const bool club = event && event->isClubEvent();
    // Accessory and selection style are set in both cases, because a reused cell keeps what its
    // previous row gave it.
    cell->setAccessoryType(club ? kit::TableViewCell::AccessoryType::DisclosureIndicator : kit::TableViewCell::AccessoryType::None);
    cell->setSelectionStyle(club ? kit::TableViewCell::SelectionStyle::Blue : kit::TableViewCell::SelectionStyle::None);
    if (event)
        cell->setCellContent(*event);
    return cell;
}

QString liveScoreController::goalVideoTitle(const liveScoreEvent &event) const
{
    // The side comes from the player's club and not from the event's side. A scorer of team1 gives
    // team2 as the opponent; with team1 unset or another club, the opponent is team1. The event
    // must have its player set.
    const bool scorerAtHome = m_match->team1 && m_match->team1->isIdentifierEqualTo(event.player->team_id);
    const std::shared_ptr<Team> &opponent = scorerAtHome ? m_match->team2 : m_match->team1;
    // The texts are filled in together in one pass, so a "%1" inside a name is not replaced in
    // turn.
    return QStringLiteral("%1, %2 %3 - %4")
        .arg(event.player->name, kit::Strings::localized(QStringLiteral("NSLocalizedStringVersus")), opponent ? opponent->team_name : QString(),
            event.minutes);
}

void liveScoreController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    // Done before the checks, so a row that opens nothing does not stay highlighted.
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (showsLoadingRow() || !m_dataSource || !navigationController())
        return;
    const std::shared_ptr<liveScoreEvent> event = m_dataSource->getEvent(indexPath.row);
    if (!event)
        return;
    // Tested before the player card, so a goal with a link opens its video; a goal without one
    // falls through to the card.
    if (event->isGoal() && !event->goal_url.isEmpty()) {
        auto video = webViewController::initWithLink(event->goal_url);
        video->setType(webViewController::TypeVideo);
        video->setTitle(goalVideoTitle(*event));
        navigationController()->pushViewController(video, true);
        return;
    }
    // The kind is tested first, so the player is read only for club events. An empty id means
    // there is no card to open.
    if (!event->isClubEvent() || event->player->player_id.isEmpty())
        return;
    navigationController()->pushViewController(create<teamMemberController>(event->player), true);
}

bool liveScoreController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}
