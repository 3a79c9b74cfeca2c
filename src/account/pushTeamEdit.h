#pragma once
// The followed club of the push settings: all clubs, the followed one
// marked; Save sends the marked club and reports it back once the server has
// accepted it.
#include "account/updatePushLoaderDelegate.h"
#include "league/teamsLoaderDelegate.h"

#include <kit/ui/TableViewController.h>

#include <QList>
#include <memory>
#include <optional>

class Team;
class pushTeamEditDelegate;
class teamsLoader;
class updatePushLoader;

class pushTeamEdit : public kit::TableViewController, public teamsLoaderDelegate, public updatePushLoaderDelegate {
    Q_OBJECT
public:
    // initWithCurrentTeam: (none for no club)
    explicit pushTeamEdit(const std::shared_ptr<Team> &currentTeam);
    ~pushTeamEdit() override;

    pushTeamEditDelegate *delegate() const { return m_delegate; }
    void setDelegate(pushTeamEditDelegate *delegate) { m_delegate = delegate; }
    const std::optional<QList<std::shared_ptr<Team>>> &userTeamsArray() const { return m_userTeamsArray; }
    std::shared_ptr<Team> selected_team() const { return m_selected_team; }
    bool loaderActive() const { return m_loaderActive; }

    void save();

    void viewDidLoad() override;
    void teamsDidLoad(const QList<std::shared_ptr<Team>> &teams) override;
    void teamsLoadingFail(int code) override;
    void pushDidUpdated() override;
    void pushUpdateDidFail(int code) override;

    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

private:
    // Save only with a club marked (there is nothing to send otherwise) and
    // no save in flight.
    void updateSaveButton();

    std::optional<QList<std::shared_ptr<Team>>> m_userTeamsArray;
    std::shared_ptr<Team> m_selected_team;
    std::optional<kit::IndexPath> m_path;
    pushTeamEditDelegate *m_delegate { nullptr };
    std::unique_ptr<teamsLoader> m_TeamLoader;
    std::unique_ptr<updatePushLoader> m_loader;
    bool m_loaderActive { false };
};
