#pragma once
// One club's line-up for one match: the starters and the substitutes, each
// row a player of the club's squad matched to the line-up by shirt number,
// with photo, name, position and number. A tap opens the player card. The
// squad is asked for when the screen is first shown and on every refresh.
#include "league/teamMembersLoader.h"
#include "league/teamMembersLoaderDelegate.h"
#include "match/matchTeamMembersControllerDataSource.h"

#include <kit/ui/TableViewController.h>

#include <QList>
#include <memory>

class Match;
class Player;
class Team;

class matchTeamMembersController : public kit::TableViewController,
                                   public teamMembersLoaderDelegate,
                                   public matchTeamMembersControllerDataSourceDelegate {
    Q_OBJECT
public:
    matchTeamMembersController(const Match &match, const std::shared_ptr<Team> &team);
    ~matchTeamMembersController() override;

    const std::shared_ptr<Team> &team() const { return m_team; }
    bool isLoading() const { return m_isLoading; }
    // The sections after a successful load: starters, then substitutes.
    const QList<std::shared_ptr<matchTeamMembersControllerDataSource>> &dataSourcesArray() const { return m_dataSourcesArray; }

    void viewDidLoad() override;
    void loadPlayers();
    void rightBarButtonItemDidPress() { loadPlayers(); }
    void loadImagesForOnscreenRows();

    void teamMembersDidLoad(const QList<std::shared_ptr<Player>> &players) override;
    void teamMembersLoadingFail(int code) override;
    void imageDidLoad(int row) override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    QString titleForHeaderInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void scrollViewDidEndDragging(kit::ScrollView *scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(kit::ScrollView *scrollView) override;

    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;

    // The squad's players for the line-up's entries, in entry order: for
    // each entry the first player whose number equals the entry's
    // "number", compared as texts; an entry that matches nobody is left out.
    static QList<std::shared_ptr<Player>> playersForEntries(const QVariantList &entries, const QList<std::shared_ptr<Player>> &squad);

private:
    std::shared_ptr<matchTeamMembersControllerDataSource> makeDataSource(const QList<std::shared_ptr<Player>> &players);
    void releaseDataSources();

    std::shared_ptr<Match> m_match;
    std::shared_ptr<Team> m_team;
    std::unique_ptr<teamMembersLoader> m_loader;
    QList<std::shared_ptr<matchTeamMembersControllerDataSource>> m_dataSourcesArray;
    bool m_isLoading { false };
};
