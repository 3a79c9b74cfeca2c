/*
 * Runs the goals table through one loading flag and one grouped data source. A load raises the
 * flag and redraws the table as a single loading row; the loader's answer, success or failure,
 * lowers it and reloads again. The table callbacks therefore test the flag before they use the
 * data source, which stays null until a first load succeeds. The section count also switches
 * between the list and the empty-content view, so each reload settles which of them shows.
 */
#include "league/teamMemberGoalsController.h"

#include "league/Player.h"
#include "league/Team.h"
#include "league/listScreenSupport.h"
#include "league/teamMemberGoalEvent.h"
#include "league/teamMemberGoalsControllerCell.h"
#include "league/teamMemberGoalsControllerDataSource.h"
#include "league/teamMemberGoalsLoader.h"
#include "media/webViewController.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"
#include "ui/UINoContentView.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/Strings.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/NavigationItem.h>

namespace {
// Used both as the height reported to the table and as the height of the header view's frame, so
// the two agree.
constexpr double sectionHeaderHeight = 22;
}

teamMemberGoalsController::teamMemberGoalsController(const std::shared_ptr<Player> &player)
    : kit::TableViewController(kit::TableView::Style::Plain), m_player(player)
{
    // A null player is tolerated: the screen has no title, and later uses of m_player check it
    // again.
    if (!m_player)
        kit::log("%s error: no player to show", "initWithPlayer:");
    else
        setTitle(m_player->name);
}

teamMemberGoalsController::~teamMemberGoalsController()
{
    // The loader was given this screen as its delegate and does not own it, so it is released
    // before the screen's own data goes.
    releaseLoader(m_eventsLoader);
    m_dataSource.reset();
}

void teamMemberGoalsController::viewDidLoad()
{
    navigationItem()->setRightBarButtonItem(
        kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Refresh, [this](kit::BarButtonItem *) { rightBarButtonItemDidPress(); }));
    loadEvents();
}

void teamMemberGoalsController::loadEvents()
{
    // One loader is made on the first load and serves every later refresh.
    if (!m_eventsLoader)
        m_eventsLoader = std::make_unique<teamMemberGoalsLoader>(this);
    // Must precede the reload, because the row, height and header callbacks read the flag to
    // choose the loading layout.
    m_isLoading = true;
    tableView()->reloadData();
    m_eventsLoader->loadGoals(m_player ? m_player->player_id : QString());
}

void teamMemberGoalsController::teamMemberGoalsDidLoad(const QList<std::shared_ptr<teamMemberGoalEvent>> &events)
{
    m_isLoading = false;
    // The events are shared pointers, so the scorer set here is also seen through the data source
    // built from the same list.
    for (const std::shared_ptr<teamMemberGoalEvent> &event : events) {
        if (event)
            event->player = m_player;
    }
    m_dataSource = std::make_unique<teamMemberGoalsControllerDataSource>(events);
    tableView()->reloadData();
}

// The data source is left alone, so a failed refresh brings back the goals loaded earlier; if
// there were none, the empty view appears. Only code 1, a transport failure, is passed to
// showError.
void teamMemberGoalsController::teamMemberGoalsLoadingFail(int code)
{
    m_isLoading = false;
    if (code == 1)
        JSONResponseConnectionLoader::showError(code);
    tableView()->reloadData();
}

void teamMemberGoalsController::setLogoAboutEmptyContent(bool empty)
{
    kit::TableView *table = tableView();
    table->setScrollEnabled(!empty);
    table->setSeparatorStyle(empty ? kit::TableView::SeparatorStyle::None : kit::TableView::SeparatorStyle::SingleLine);
    if (!empty) {
        table->setTableHeaderView(nullptr);
        return;
    }
    // With no sections to draw, the table header is the only content, so it takes the full size of
    // the view.
    auto *noContent = new UINoContentView(QRectF(QPointF(0, 0), view()->bounds().size()));
    noContent->setText(kit::Strings::localized(QStringLiteral("NSLocalizedStringWebControllerNoContent")));
    table->setTableHeaderView(noContent);
}

int teamMemberGoalsController::numberOfSectionsInTableView(kit::TableView *tableView)
{
    // Records the size that this reload builds for, which viewDidLayoutSubviews relies on to
    // notice a later change.
    m_sizeWatch.builtFor(view()->bounds().size());
    if (m_isLoading) {
        // Otherwise an empty view from the previous load would stay above the loading row.
        tableView->setTableHeaderView(nullptr);
        return 1;
    }
    const int weeks = m_dataSource ? m_dataSource->getSectionCount() : 0;
    setLogoAboutEmptyContent(weeks == 0);
    return weeks;
}

int teamMemberGoalsController::numberOfRowsInSection(kit::TableView *, int section)
{
    if (m_isLoading)
        return 1;
    return m_dataSource ? m_dataSource->getEventsCount(section) : 0;
}

double teamMemberGoalsController::heightForRowAtIndexPath(kit::TableView *, const kit::IndexPath &)
{
    return m_isLoading ? 44 : teamMemberGoalsControllerCell::rowHeight();
}

double teamMemberGoalsController::heightForHeaderInSection(kit::TableView *, int)
{
    return m_isLoading ? 0 : sectionHeaderHeight;
}

kit::View *teamMemberGoalsController::viewForHeaderInSection(kit::TableView *, int section)
{
    if (m_isLoading || !m_dataSource)
        return nullptr;
    const QRectF frame(0, 0, view()->bounds().width(), sectionHeaderHeight);
    auto *header = new kit::ImageView(frame);
    header->setImage(kit::Image::named(
        QStringLiteral("images.bundle/uitableviewsectionheaderbackgrond%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina())));
    auto *label = new kit::Label(frame);
    label->setBackgroundColor(kit::Color::clear());
    label->setTextColor(kit::Color::whiteColor());
    label->setFont(kit::Font::boldSystemFont(16));
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setText(m_dataSource->getSectionHeader(section));
    header->addSubview(label);
    return header;
}

kit::TableViewCell *teamMemberGoalsController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (m_isLoading)
        return listScreenSupport::loadingRow(tableView);
    const QString identifier = QStringLiteral("Cell");
    // The cast is unchecked, so in this table the identifier must belong to
    // teamMemberGoalsControllerCell alone.
    auto *cell = static_cast<teamMemberGoalsControllerCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = new teamMemberGoalsControllerCell(kit::TableViewCell::Style::Default, identifier);
    cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::Blue);
    // m_dataSource needs no null check here, since without it numberOfRowsInSection reports 0 rows
    // once loading ends.
    if (const std::shared_ptr<teamMemberGoalEvent> event = m_dataSource->getEvent(indexPath.row, indexPath.section))
        cell->setCellContent(*event);
    return cell;
}

void teamMemberGoalsController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    // A tap on the loading row has no goal behind it.
    if (m_isLoading || !m_dataSource)
        return;
    tableView->deselectRowAtIndexPath(indexPath, true);
    const std::shared_ptr<teamMemberGoalEvent> event = m_dataSource->getEvent(indexPath.row, indexPath.section);
    if (!event || !navigationController())
        return;
    auto viewer = webViewController::initWithLink(event->goal_url);
    viewer->setType(webViewController::TypeVideo);
    // Player "Smith", versus text "vs", opponent "Rovers" and minute "57" give "Smith, vs Rovers -
    // 57". A missing player or opponent leaves its place empty.
    viewer->setTitle(QStringLiteral("%1, %2 %3 - %4")
                         .arg(m_player ? m_player->name : QString(), kit::Strings::localized(QStringLiteral("NSLocalizedStringVersus")),
                              event->opponentsTeam ? event->opponentsTeam->team_name : QString(), event->minutes));
    navigationController()->pushViewController(viewer, true);
}

bool teamMemberGoalsController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void teamMemberGoalsController::viewDidLayoutSubviews()
{
    m_sizeWatch.reloadIfResized(tableView());
}
