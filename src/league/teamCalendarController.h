#pragma once
// A club's fixtures for the whole season, day by day, each day headed by its
// week and date; pushed by the league table for one club. A tap on a fixture
// opens its match card; the refresh button loads the list again.
#include "league/calendarLoaderDelegate.h"
#include "ui/tableSizeWatch.h"

#include <kit/ui/TableViewController.h>

#include <memory>

class Team;
class calendarControllerDataSource;
class calendarLoader;

class teamCalendarController : public kit::TableViewController, public calendarLoaderDelegate {
    Q_OBJECT
public:
    // initWithTeam:
    explicit teamCalendarController(const Team &team);
    ~teamCalendarController() override;

    const Team &team() const { return *m_team; }
    bool isLoading() const { return m_isLoading; }
    calendarControllerDataSource *dataSource() const { return m_dataSource.get(); }

    void viewDidLoad() override;
    void rightBarButtonItemDidPress();
    void loadCalendar();

    void calendarDidLoad(const QList<std::shared_ptr<PlayDay>> &days) override;
    void calendarLoadingFail(int code) override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString titleForHeaderInSection(kit::TableView *tableView, int section) override;
    double heightForHeaderInSection(kit::TableView *tableView, int section) override;
    kit::View *viewForHeaderInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    // A new size (a turn, also while a match card covers the list) lays
    // the day headers and the rows out again.
    void viewDidLayoutSubviews() override;

private:
    // "Week 12 - " and the day's full date; empty for a day without title.
    QString dayHeaderText(int section) const;

    bool m_isLoading { false };
    std::shared_ptr<Team> m_team;
    std::unique_ptr<calendarControllerDataSource> m_dataSource;
    std::unique_ptr<calendarLoader> m_loader;
    tableSizeWatch m_sizeWatch;
};
