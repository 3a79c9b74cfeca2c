#pragma once
// The clubs tab: every club of the league in reply order, with a search over
// the clubs' short names in a second table; a tap opens the club's card.
#include "league/teamsLoaderDelegate.h"

#include <kit/ui/SearchBar.h>
#include <kit/ui/SearchDisplayController.h>
#include <kit/ui/TableViewController.h>

#include <memory>

class teamsControllerDataSource;
class teamsLoader;

class teamsController : public kit::TableViewController, public teamsLoaderDelegate, public kit::SearchDisplayDelegate {
    Q_OBJECT
public:
    teamsController();
    ~teamsController() override;

    void loadTeams();
    void rightBarButtonItemDidPress() { loadTeams(); }

    bool isLoading() const { return m_isLoading; }
    teamsControllerDataSource *dataSource() const { return m_dataSource.get(); }
    kit::SearchDisplayController *displayController() const { return m_displayController.get(); }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;

    void teamsDidLoad(const QList<std::shared_ptr<Team>> &teams) override;
    void teamsLoadingFail(int code) override;

    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    // The results are recomputed on every change of the search text.
    bool shouldReloadTableForSearchString(kit::SearchDisplayController *controller, const QString &searchString) override;

private:
    bool isSearchResults(kit::TableView *tableView) const;
    QString searchText() const;
    void openTeam(const std::shared_ptr<Team> &team);

    std::unique_ptr<teamsLoader> m_loader;
    std::unique_ptr<teamsControllerDataSource> m_dataSource;
    std::unique_ptr<kit::SearchDisplayController> m_displayController;
    bool m_isLoading { false };
};
