#pragma once
// The players of one club: the current squad, then the transfers, each row
// with the player's icon, name, position and number; a search over the
// whole squad by name; a tap opens the player card. Icons load only for the
// rows on screen, a second after the list arrives and whenever scrolling
// stops.
#include "league/teamMembersControllerDataSource.h"
#include "league/teamMembersLoaderDelegate.h"

#include <kit/ui/SearchBar.h>
#include <kit/ui/SearchDisplayController.h>
#include <kit/ui/TableViewController.h>

#include <memory>

class Team;
class teamMembersLoader;

class teamMembersController : public kit::TableViewController, public teamMembersLoaderDelegate,
                              public teamMembersControllerDataSourceDelegate, public kit::SearchDisplayDelegate {
    Q_OBJECT
public:
    enum Section { SquadSection = 0, TransfersSection = 1 };
    // How long after a list arrives the icons of the rows on screen load.
    static constexpr double imagesDelaySeconds = 1.0;

    // initWithTeam:
    explicit teamMembersController(const std::shared_ptr<Team> &team);
    ~teamMembersController() override;

    const std::shared_ptr<Team> &team() const { return m_team; }
    bool isLoading() const { return m_isLoading; }
    teamMembersControllerDataSource *dataSource() const { return m_dataSource.get(); }
    kit::SearchDisplayController *displayController() const { return m_displayController.get(); }

    void loadPlayers();
    void rightBarButtonItemDidPress() { loadPlayers(); }
    void loadImagesForOnscreenRows();

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;

    void teamMembersDidLoad(const QList<std::shared_ptr<Player>> &players) override;
    void teamMembersLoadingFail(int code) override;
    void imageDidLoad(const kit::IndexPath &indexPath) override;
    bool shouldReloadTableForSearchString(kit::SearchDisplayController *controller, const QString &searchString) override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    QString titleForHeaderInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    void scrollViewDidEndDragging(kit::ScrollView *scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(kit::ScrollView *scrollView) override;

private:
    bool isSearchResults(kit::TableView *tableView) const;
    QString searchText() const;
    void openPlayer(const std::shared_ptr<Player> &player);

    std::shared_ptr<Team> m_team;
    std::unique_ptr<teamMembersLoader> m_loader;
    std::unique_ptr<teamMembersControllerDataSource> m_dataSource;
    std::unique_ptr<kit::SearchDisplayController> m_displayController;
    bool m_isLoading { false };
};
