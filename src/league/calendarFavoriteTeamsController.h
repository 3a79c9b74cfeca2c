#pragma once
// The favourite-clubs picker the fixtures calendar pushes: every club with a
// check mark for the favourites, a tap toggling one club and a toolbar to
// mark or unmark them all. The marks live in the favourites store; the
// calendar hears of every change and filters its fixtures at once.
#include "league/teamsLoaderDelegate.h"

#include <kit/ui/TableViewController.h>

#include <QList>
#include <memory>
#include <optional>

class Team;
class calendarFavoriteTeamsControllerDelegate;
class teamsLoader;

namespace kit {
class BarButtonItem;
}

class calendarFavoriteTeamsController : public kit::TableViewController, public teamsLoaderDelegate {
    Q_OBJECT
public:
    enum ToolbarTag { DeselectAllTag = 1, SelectAllTag = 2 };

    calendarFavoriteTeamsController();
    ~calendarFavoriteTeamsController() override;

    calendarFavoriteTeamsControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(calendarFavoriteTeamsControllerDelegate *delegate) { m_delegate = delegate; }
    bool isLoading() const { return m_isLoading; }
    // None until the first successful load.
    const std::optional<QList<std::shared_ptr<Team>>> &teamsArray() const { return m_teamsArray; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void toolbarBtnDidPress(kit::BarButtonItem *button);
    void loadTeams();

    void teamsDidLoad(const QList<std::shared_ptr<Team>> &teams) override;
    void teamsLoadingFail(int code) override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;

private:
    void markAllTeams(bool favorite);
    void tellDelegate(const QStringList &teamIdentifiers);

    bool m_isLoading { false };
    std::optional<QList<std::shared_ptr<Team>>> m_teamsArray;
    calendarFavoriteTeamsControllerDelegate *m_delegate { nullptr };
    std::unique_ptr<teamsLoader> m_loader;
};
