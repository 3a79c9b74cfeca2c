#pragma once
// The card of one club: a header with the emblem, names, coach, town,
// stadium and history, then the club's rows (squad, photo, stadium, emblem,
// kits, anthem, video, news, forum) and its contacts (web site, official
// forum, e-mail, telephone, fax, address). It reloads the club by its
// identifier on opening and on the refresh button.
#include "league/teamsLoaderDelegate.h"

#include <kit/media/MailComposeViewControllerDelegate.h>
#include <kit/ui/AlertViewDelegate.h>
#include <kit/ui/TableViewController.h>

#include <memory>

class teamsLoader;

class teamController : public kit::TableViewController, public teamsLoaderDelegate, public kit::AlertViewDelegate,
                       public kit::MailComposeViewControllerDelegate {
    Q_OBJECT
public:
    enum Section { TeamInformationSection = 0, ContactInformationSection = 1 };
    enum TeamInformationRow { SquadRow, PhotoRow, StadiumRow, EmblemRow, KitsRow, HymnRow, VideoRow, NewsRow, ForumRow };
    enum ContactRow { WebsiteRow, OfficialForumRow, EmailRow, PhoneRow, FaxRow, AddressRow };
    // The call confirmation's alert.
    static constexpr int callAlertTag = 2;

    // initWithTeam:
    explicit teamController(const std::shared_ptr<Team> &team);
    ~teamController() override;

    const std::shared_ptr<Team> &team() const { return m_team; }
    bool isLoading() const { return m_isLoading; }
    QString UIAlertViewContextPhone() const { return m_contextPhone; }

    void loadTeam();
    void rightBarButtonItemDidPress() { loadTeam(); }
    void showBigPhoto();

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;

    void teamsDidLoad(const QList<std::shared_ptr<Team>> &teams) override;
    void teamsLoadingFail(int code) override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    QString titleForHeaderInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    void clickedButtonAtIndex(kit::AlertView *alertView, int buttonIndex) override;
    void mailComposeControllerDidFinishWithResult(kit::MailComposeViewController *controller, kit::MailComposeResult result,
                                                  const QString &error) override;

private:
    kit::View *makeHeader();
    void push(const std::shared_ptr<kit::ViewController> &controller, const QString &title);
    void openLink(const QString &link, int type, const QString &title);
    void writeEmail();
    void confirmCall(const QString &number);

    std::shared_ptr<Team> m_team;
    std::unique_ptr<teamsLoader> m_loader;
    bool m_isLoading { false };
    QString m_contextPhone;
};
