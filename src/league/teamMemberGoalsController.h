#pragma once
// Every goal of one player in the season, grouped by week; a tap on a goal
// opens its video in the web viewer.
#include "league/teamMemberGoalsLoaderDelegate.h"
#include "ui/tableSizeWatch.h"

#include <kit/ui/TableViewController.h>

#include <memory>

class Player;
class teamMemberGoalsControllerDataSource;
class teamMemberGoalsLoader;

class teamMemberGoalsController : public kit::TableViewController, public teamMemberGoalsLoaderDelegate {
    Q_OBJECT
public:
    // initWithPlayer:
    explicit teamMemberGoalsController(const std::shared_ptr<Player> &player);
    ~teamMemberGoalsController() override;

    const std::shared_ptr<Player> &player() const { return m_player; }
    bool isLoading() const { return m_isLoading; }
    // Null until a first load succeeds; the next successful load destroys the object, so the
    // pointer must not be kept across loads.
    teamMemberGoalsControllerDataSource *dataSource() const { return m_dataSource.get(); }

    void loadEvents();
    void rightBarButtonItemDidPress() { loadEvents(); }
    // Shows the empty-content view in place of the list, or the list again.
    void setLogoAboutEmptyContent(bool empty);

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    // A new size (a turn, also while a goal's video covers the list)
    // builds the week headers and the empty view again for it.
    void viewDidLayoutSubviews() override;

    void teamMemberGoalsDidLoad(const QList<std::shared_ptr<teamMemberGoalEvent>> &events) override;
    void teamMemberGoalsLoadingFail(int code) override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(kit::TableView *tableView, int section) override;
    kit::View *viewForHeaderInSection(kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

private:
    std::shared_ptr<Player> m_player;
    std::unique_ptr<teamMemberGoalsLoader> m_eventsLoader;
    std::unique_ptr<teamMemberGoalsControllerDataSource> m_dataSource;
    bool m_isLoading { false };
    tableSizeWatch m_sizeWatch;
};
