#pragma once
// The second tab: the fixtures of one week, day by day, under the week
// switcher. The bookmarks button opens the favourite-clubs picker, and while
// a club is marked only fixtures of favourite clubs are listed. The refresh
// button loads the week again, a tap on a fixture opens its match card, and
// an opened fixture push brings this tab forward with that match card.
#include "league/calendarChangeWeekView.h"
#include "league/calendarChangeWeekViewDelegate.h"
#include "league/calendarFavoriteTeamsControllerDelegate.h"
#include "league/calendarLoaderDelegate.h"
#include "ui/tableSizeWatch.h"

#include <kit/foundation/NotificationCenter.h>
#include <kit/ui/TableViewController.h>

#include <QPointer>
#include <memory>

class calendarControllerDataSource;
class calendarFavoriteTeamsController;
class calendarLoader;

class calendarController : public kit::TableViewController,
                           public calendarLoaderDelegate,
                           public calendarChangeWeekViewDelegate,
                           public calendarFavoriteTeamsControllerDelegate {
    Q_OBJECT
public:
    calendarController();
    ~calendarController() override;

    void viewDidLoad() override;
    void leftBarButtonItemDidPress();
    void rightBarButtonItemDidPress();
    void loadCalendar();

    void calendarWeekChanger(calendarChangeWeekView *changer, int week) override;
    void calendarDidLoad(const QList<std::shared_ptr<PlayDay>> &days) override;
    void calendarLoadingFail(int code) override;
    void favoriteTeamsListDidChange(const QStringList &teamIdentifiers) override;
    void pushMatchController(const kit::Notification &notification);

    bool isLoading() const { return m_isLoading; }
    int weekNumber() const { return m_weekNumber; }
    calendarFavoriteTeamsController *CalendarFavoriteTeamsController() const { return m_calendarFavoriteTeamsController.get(); }
    calendarChangeWeekView *CalendarChangeWeekView() const { return m_calendarChangeWeekView; }
    calendarControllerDataSource *dataSource() const { return m_dataSource.get(); }

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString titleForHeaderInSection(kit::TableView *tableView, int section) override;
    double heightForHeaderInSection(kit::TableView *tableView, int section) override;
    kit::View *viewForHeaderInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    void viewDidLayoutSubviews() override;

private:
    bool m_isLoading { false };
    int m_weekNumber { 1 };
    std::shared_ptr<calendarFavoriteTeamsController> m_calendarFavoriteTeamsController;
    // The table owns the switcher once it is its header.
    QPointer<calendarChangeWeekView> m_calendarChangeWeekView;
    std::unique_ptr<calendarControllerDataSource> m_dataSource;
    std::unique_ptr<calendarLoader> m_loader;
    tableSizeWatch m_sizeWatch;
};
