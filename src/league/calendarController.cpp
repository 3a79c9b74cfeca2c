/*
 * Moves one week's fixtures between a loading state and a list state. The week number from the
 * switcher goes to the loader, which answers through calendarDidLoad or calendarLoadingFail. The
 * table callbacks then hand m_isLoading and m_dataSource to calendarControllerRows, so a change to
 * either field has to be followed by a table reload. Favourites narrow the list inside the data
 * source, without a new request. Fixture pushes take a separate path, from the notification centre
 * to a match card.
 */
#include "league/calendarController.h"

#include "app/KaldoAppDelegate.h"
#include "league/Match.h"
#include "league/PlayDay.h"
#include "league/Team.h"
#include "league/calendarChangeWeekView.h"
#include "league/calendarControllerDataSource.h"
#include "league/calendarControllerRows.h"
#include "league/calendarFavoriteTeamsController.h"
#include "league/calendarFavoriteTeamsStorageHelper.h"
#include "league/calendarLoader.h"
#include "match/matchController.h"
#include "net/LoaderFailureCode.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/TabBarController.h>
#include <kit/ui/TabBarItem.h>
#include <kit/ui/TableView.h>

namespace {

// The filter's clubs: one record per identifier, holding only its `team_id`.
QList<std::shared_ptr<Team>> teamsWithIdentifiers(const QStringList &identifiers)
{
    // The favourites come as plain identifiers while applyFilter takes Team records. An empty list
    // gives an empty result, which switches the filter off.
    QList<std::shared_ptr<Team>> teams;
    for (const QString &identifier : identifiers) {
        auto team = std::make_shared<Team>();
        team->team_id = identifier;
        teams.append(team);
    }
    return teams;
}

} // namespace

calendarController::calendarController()
    : kit::TableViewController(kit::TableView::Style::Plain)
{
    setTitle(kit::Strings::localized(QStringLiteral("UIViewControllerTitleCalendar")));
    tabBarItem()->setImage(kit::Image::named(
        QStringLiteral("images.bundle/sc-icon-calendar%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina())));
    // Registered at construction rather than in viewDidLoad, so a push is also handled before this
    // tab's view has been loaded.
    kit::NotificationCenter::defaultCenter().addObserver(this, KaldoAppDelegate::pushWithFixtureNotificationName(),
        [this](const kit::Notification &notification) { pushMatchController(notification); });
}

calendarController::~calendarController()
{
    // The observer's handler captures this, so it must not outlive the controller.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    // The picker is held through a shared pointer and may live on elsewhere, so its raw delegate
    // pointer is cleared. The same goes for the switcher, whose QPointer is already null if the
    // table destroyed it first.
    if (m_calendarFavoriteTeamsController)
        m_calendarFavoriteTeamsController->setDelegate(nullptr);
    if (m_calendarChangeWeekView)
        m_calendarChangeWeekView->setDelegate(nullptr);
    releaseLoader(m_loader);
}

void calendarController::viewDidLoad()
{
    kit::TableViewController::viewDidLoad();
    m_calendarChangeWeekView = new calendarChangeWeekView;
    // Has to come before loadCalendar below, which would otherwise request the default week 1
    // instead of the stored one.
    m_weekNumber = m_calendarChangeWeekView->weekNumber();
    m_calendarChangeWeekView->setDelegate(this);
    // Held by the table from the first section count on.
    tableView()->setTableHeaderView(m_calendarChangeWeekView);

    navigationItem()->setLeftBarButtonItem(kit::BarButtonItem::withSystemItem(
        kit::BarButtonItem::SystemItem::Bookmarks, [this](kit::BarButtonItem *) { leftBarButtonItemDidPress(); }));
    navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withSystemItem(
        kit::BarButtonItem::SystemItem::Refresh, [this](kit::BarButtonItem *) { rightBarButtonItemDidPress(); }));

    loadCalendar();
}

void calendarController::leftBarButtonItemDidPress()
{
    // Made once and kept, so the picker's list and marks stay between visits.
    if (!m_calendarFavoriteTeamsController) {
        m_calendarFavoriteTeamsController = kit::ViewController::create<calendarFavoriteTeamsController>();
        m_calendarFavoriteTeamsController->setDelegate(this);
    }
    navigationController()->pushViewController(m_calendarFavoriteTeamsController, true);
}

void calendarController::rightBarButtonItemDidPress()
{
    loadCalendar();
}

void calendarController::loadCalendar()
{
    if (!m_loader)
        m_loader = std::make_unique<calendarLoader>(this);
    // Set before the request goes out: an answer arriving during the call would otherwise be
    // overwritten and the loading row would stay. The old data source is kept, so a failed refresh
    // of the same week brings the previous list back.
    m_isLoading = true;
    tableView()->reloadData();
    m_loader->loadCalendar(m_weekNumber);
}

void calendarController::calendarWeekChanger(calendarChangeWeekView *, int week)
{
    // The old week's list goes at once: the table stays empty until the new
    // week arrives, or after a failure.
    m_weekNumber = week;
    m_dataSource.reset();
    tableView()->reloadData();
    loadCalendar();
}

void calendarController::calendarDidLoad(const QList<std::shared_ptr<PlayDay>> &days)
{
    m_isLoading = false;
    // A new data source starts unfiltered, so the stored favourites are applied after each load
    // and before the table reads its counts. With no favourites the whole week is listed.
    m_dataSource = std::make_unique<calendarControllerDataSource>(days);
    const QStringList favorites = calendarFavoriteTeamsStorageHelper::instance().favoriteTeamIdentifiers();
    m_dataSource->applyFilter(true, teamsWithIdentifiers(favorites));
    tableView()->reloadData();
}

void calendarController::calendarLoadingFail(int code)
{
    m_isLoading = false;
    // Only a transport failure is passed to showError. Another code, such as QueryFailed for a
    // reply whose query field is not 1, just ends the loading row.
    if (code == LoaderFailureCode::Transport)
        JSONResponseConnectionLoader::showError(code);
    tableView()->reloadData();
}

void calendarController::favoriteTeamsListDidChange(const QStringList &teamIdentifiers)
{
    // Without a list there is nothing to narrow; calendarDidLoad reads the favourites from the
    // store when one arrives.
    if (m_dataSource)
        m_dataSource->applyFilter(true, teamsWithIdentifiers(teamIdentifiers));
    if (isViewLoaded())
        tableView()->reloadData();
}

void calendarController::pushMatchController(const kit::Notification &notification)
{
    kit::NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    // The tab is brought forward and its stack emptied without animation first, so only the match
    // card is seen sliding in and going back from it leads to the calendar.
    if (kit::TabBarController *tabs = tabBarController())
        tabs->setSelectedViewController(navigation);
    navigation->popToRootViewControllerAnimated(false);

    Match match;
    // A notification object that is not a string gives an empty match_id; the card is pushed all
    // the same.
    match.match_id = notification.object.typeId() == QMetaType::QString ? notification.object.toString() : QString();
    navigation->pushViewController(kit::ViewController::create<matchController>(match), true);
}

int calendarController::numberOfSectionsInTableView(kit::TableView *tableView)
{
    // Sized here, on every reload, so the switcher follows rotations.
    m_sizeWatch.builtFor(view()->bounds().size());
    if (m_calendarChangeWeekView) {
        // The phone's 42 points hold the 26-point arrow with 8 above and 8 below; the tablet's 57
        // hold it with 15 above and 16 below.
        m_calendarChangeWeekView->setFrame(QRectF(0, 0, view()->frame().width(), DeviceDetection::isPad() ? 57 : 42));
        tableView->setTableHeaderView(m_calendarChangeWeekView);
    }
    // The data source is null before the first load succeeds and after a week change; the table
    // then has no sections unless a load is running.
    return calendarControllerRows::numberOfSections(m_isLoading, m_dataSource.get());
}

int calendarController::numberOfRowsInSection(kit::TableView *, int section)
{
    return calendarControllerRows::numberOfRows(m_isLoading, m_dataSource.get(), section);
}

double calendarController::heightForRowAtIndexPath(kit::TableView *, const kit::IndexPath &)
{
    // The path is ignored because rows differ in height only between the loading and the list
    // state.
    return calendarControllerRows::rowHeight(m_isLoading);
}

QString calendarController::titleForHeaderInSection(kit::TableView *, int section)
{
    return calendarControllerRows::dayTitle(m_isLoading, m_dataSource.get(), section);
}

double calendarController::heightForHeaderInSection(kit::TableView *tableView, int section)
{
    // Height and view are both derived from the same title, so they agree: a day whose fixtures
    // are all filtered out has an empty title, height 0 and no view.
    return calendarControllerRows::dayHeaderHeight(titleForHeaderInSection(tableView, section));
}

kit::View *calendarController::viewForHeaderInSection(kit::TableView *tableView, int section)
{
    return calendarControllerRows::dayHeaderView(tableView, titleForHeaderInSection(tableView, section));
}

kit::TableViewCell *calendarController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    return calendarControllerRows::cell(tableView, m_isLoading, m_dataSource.get(), indexPath);
}

void calendarController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    calendarControllerRows::openMatch(*this, tableView, m_isLoading, m_dataSource.get(), indexPath);
}

bool calendarController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void calendarController::viewDidLayoutSubviews()
{
    // The switcher, the day headers and the rows take the new size, also
    // when the device turned while the favourites picker covered the list.
    m_sizeWatch.reloadIfResized(tableView());
}
