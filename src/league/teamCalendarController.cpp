/*
 * Loads one club's fixtures and shows them as a table with a section for each day. The screen's
 * state is the loading flag and the current data source; the table callbacks pass both to
 * calendarControllerRows, which works out the sections, rows and cells. Whatever changes either of
 * them has to reload the table afterwards, as loadCalendar and the two loader callbacks do.
 */
#include "league/teamCalendarController.h"

#include "league/Match.h"
#include "league/PlayDay.h"
#include "league/Team.h"
#include "league/calendarControllerDataSource.h"
#include "league/calendarControllerRows.h"
#include "league/calendarLoader.h"
#include "net/LoaderFailureCode.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/TabBarItem.h>
#include <kit/ui/TableView.h>

// The club is copied, so the screen keeps its own Team however long the caller's object lives.
teamCalendarController::teamCalendarController(const Team &team)
    : kit::TableViewController(kit::TableView::Style::Plain)
    , m_team(std::make_shared<Team>(team))
{
    setTitle(kit::Strings::localized(QStringLiteral("UIViewControllerTitleCalendar")));
    tabBarItem()->setImage(kit::Image::named(
        QStringLiteral("images.bundle/sc-icon-calendar%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina())));
}

teamCalendarController::~teamCalendarController()
{
    // A request still running when the screen is popped is stopped, so its
    // reply never reaches the destroyed screen.
    releaseLoader(m_loader);
}

void teamCalendarController::viewDidLoad()
{
    kit::TableViewController::viewDidLoad();
    navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withSystemItem(
        kit::BarButtonItem::SystemItem::Refresh, [this](kit::BarButtonItem *) { rightBarButtonItemDidPress(); }));
    loadCalendar();
}

void teamCalendarController::rightBarButtonItemDidPress()
{
    loadCalendar();
}

void teamCalendarController::loadCalendar()
{
    // The loader is made on the first load and used again by each refresh.
    if (!m_loader)
        m_loader = std::make_unique<calendarLoader>(this);
    // The flag and the reload come before the request, so the table is already in its loading
    // state when an answer arrives.
    m_isLoading = true;
    tableView()->reloadData();
    m_loader->loadCalendarForTeam(m_team->team_id);
}

void teamCalendarController::calendarDidLoad(const QList<std::shared_ptr<PlayDay>> &days)
{
    m_isLoading = false;
    // This destroys the days shown before, and the reload below makes the table ask for its counts
    // again from the new ones.
    m_dataSource = std::make_unique<calendarControllerDataSource>(days);
    tableView()->reloadData();
}

void teamCalendarController::calendarLoadingFail(int code)
{
    m_isLoading = false;
    // A transport failure raises a message, other codes do not. m_dataSource is left alone: after
    // a failed refresh the earlier days come back, after a failed first load it is still null.
    if (code == LoaderFailureCode::Transport)
        JSONResponseConnectionLoader::showError(code);
    tableView()->reloadData();
}

int teamCalendarController::numberOfSectionsInTableView(kit::TableView *)
{
    // Notes the size this reload is built for; viewDidLayoutSubviews uses the same watch to reload
    // on a new size.
    m_sizeWatch.builtFor(view()->bounds().size());
    return calendarControllerRows::numberOfSections(m_isLoading, m_dataSource.get());
}

int teamCalendarController::numberOfRowsInSection(kit::TableView *, int section)
{
    return calendarControllerRows::numberOfRows(m_isLoading, m_dataSource.get(), section);
}

double teamCalendarController::heightForRowAtIndexPath(kit::TableView *, const kit::IndexPath &)
{
    return calendarControllerRows::rowHeight(m_isLoading);
}

QString teamCalendarController::titleForHeaderInSection(kit::TableView *, int section)
{
    return calendarControllerRows::dayTitle(m_isLoading, m_dataSource.get(), section);
}

// Takes the week from the day's first match, so match_week 12 gives "Week 12 - " and the date. A
// first match that is null gives week 0.
QString teamCalendarController::dayHeaderText(int section) const
{
    const QString title = calendarControllerRows::dayTitle(m_isLoading, m_dataSource.get(), section);
    // This return also guards the use of m_dataSource below: dayTitle must give an empty title
    // when there is no data source.
    if (title.isEmpty())
        return {};
    const std::shared_ptr<Match> first = m_dataSource->getMatchWithNumber(0, section);
    return QStringLiteral("%1 %2 - %3")
        .arg(kit::Strings::localized(QStringLiteral("NSLocalizedStringWeek")), QString::number(first ? first->match_week : 0), title);
}

double teamCalendarController::heightForHeaderInSection(kit::TableView *tableView, int section)
{
    // The height goes by the date without the week. dayHeaderText is empty when this title is
    // empty, so the height and the view are given an empty text for the same days.
    return calendarControllerRows::dayHeaderHeight(titleForHeaderInSection(tableView, section));
}

kit::View *teamCalendarController::viewForHeaderInSection(kit::TableView *tableView, int section)
{
    return calendarControllerRows::dayHeaderView(tableView, dayHeaderText(section));
}

kit::TableViewCell *teamCalendarController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    return calendarControllerRows::cell(tableView, m_isLoading, m_dataSource.get(), indexPath);
}

void teamCalendarController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    calendarControllerRows::openMatch(*this, tableView, m_isLoading, m_dataSource.get(), indexPath);
}

bool teamCalendarController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void teamCalendarController::viewDidLayoutSubviews()
{
    m_sizeWatch.reloadIfResized(tableView());
}
