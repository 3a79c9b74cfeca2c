#pragma once
// The first tab: the league table, one row per club, loaded when the screen
// first loads and again on the refresh button. A tap on a club opens its
// fixtures.
#include "league/teamRanksLoaderDelegate.h"
#include "ui/tableSizeWatch.h"

#include <kit/ui/TableViewController.h>

#include <memory>

class teamRanksLoader;
class teamsRankDataSource;

class teamsRankController : public kit::TableViewController, public teamRanksLoaderDelegate {
    Q_OBJECT
public:
    teamsRankController();
    // Defined in the .cpp, where the two forward-declared types held by unique_ptr are complete,
    // as deleting them requires.
    ~teamsRankController() override;

    bool isLoading() const { return m_isLoading; }
    // Null until a load has succeeded; each later success replaces the object.
    teamsRankDataSource *dataSource() const { return m_dataSource.get(); }

    void viewDidLoad() override;
    void loadTeamRanks();

    void teamRanksDidLoad(const QList<std::shared_ptr<teamsRankPosition>> &positions) override;
    void teamRanksLoadingFail(int code) override;

    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    // A new size (a turn, also while a club's fixtures cover the table)
    // builds the header again for it.
    void viewDidLayoutSubviews() override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(kit::TableView *tableView, int section) override;
    kit::View *viewForHeaderInSection(kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

private:
    // Shared by the rows, the header and the loading cell, so they stay equally high.
    double rowHeight() const;

    bool m_isLoading { false };
    std::unique_ptr<teamsRankDataSource> m_dataSource;
    std::unique_ptr<teamRanksLoader> m_ranksLoader;
    tableSizeWatch m_sizeWatch;
};
