#pragma once
// The favourite-club picker of the profile: all clubs, the user's marked.
// The server refuses a change made less than 24 hours after the last one, so
// every save asks first and a refusal is reported.
#include "account/userEdit.h"
#include "league/teamsLoaderDelegate.h"

#include <kit/ui/AlertViewDelegate.h>

#include <QList>
#include <memory>
#include <optional>

class Team;
class teamsLoader;

class userTeamEdit : public userEdit, public teamsLoaderDelegate, public kit::AlertViewDelegate {
    Q_OBJECT
public:
    enum AlertTag { WarningAlertTag = 2 };

    userTeamEdit(kit::TableView::Style style, const QVariantMap &initalizerDictionary);
    ~userTeamEdit() override;

    const std::optional<QList<std::shared_ptr<Team>>> &userTeamsArray() const { return m_userTeamsArray; }
    QString selected_team_id() const { return m_selected_team_id; }
    bool updateLoaderActive() const { return m_updateLoaderActive; }

    void loadTeams();
    void updateUserTeam();

    void viewDidLoad() override;
    void teamsDidLoad(const QList<std::shared_ptr<Team>> &teams) override;
    void teamsLoadingFail(int code) override;
    void clickedButtonAtIndex(kit::AlertView *alertView, int buttonIndex) override;
    void userUpdated() override;
    void userUpdateFail(int code) override;

    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

private:
    std::shared_ptr<Team> listedTeam(const QString &team_id) const;
    // Save needs the list (saved before it, the club would be wiped here
    // while the server keeps it) and a marked club (there is nothing to send
    // otherwise).
    void updateSaveButton();

    std::optional<QList<std::shared_ptr<Team>>> m_userTeamsArray;
    QString m_selected_team_id;
    std::optional<kit::IndexPath> m_path;
    bool m_updateLoaderActive { false };
    std::unique_ptr<teamsLoader> m_TeamLoader;
};
