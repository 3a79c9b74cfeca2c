#pragma once
// The comment board of one club for one match: the comments users wrote,
// newest first, fetched fifteen at a time. Pulling the list down reloads the
// first page, the last row fetches older comments, a tap opens a comment and
// the compose button opens the composer. Reading needs no signed-in user.
#include "match/chatLoaderDelegate.h"
#include "ui/tableSizeWatch.h"

#include <kit/ui/TableViewController.h>

#include <memory>

class Comment;
class Match;
class RefreshTableHeaderView;
class Team;
class chatControllerDataSource;
class chatLoader;

class chatController : public kit::TableViewController, public chatLoaderDelegate {
    Q_OBJECT
public:
    // Rows per page, and how far a pull must go for a reload.
    static constexpr int pageSize = 15;
    static constexpr double refreshDistance = 65;
    static constexpr double refreshInset = 60;

    // initWithMatch:team: builds the view at once, so the first page is
    // asked for as soon as the board exists.
    chatController(const std::shared_ptr<Match> &match, const std::shared_ptr<Team> &team);
    ~chatController() override;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    // A new size (a turn, also while a comment or the composer covers the
    // board) measures the rows again and widens or narrows the pull-down
    // view to the table.
    void viewDidLayoutSubviews() override;

    void loadChat();
    void loadChatWithOffset();
    void writeNewMessage();

    void chatDidLoad(const QList<std::shared_ptr<Comment>> &comments) override;
    void chatLoadingFail(int code) override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    void scrollViewWillBeginDragging(kit::ScrollView *scrollView) override;
    void scrollViewDidScroll(kit::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(kit::ScrollView *scrollView, bool willDecelerate) override;

    const std::shared_ptr<Match> &match() const { return m_match; }
    const std::shared_ptr<Team> &team() const { return m_team; }
    chatControllerDataSource *dataSource() const { return m_dataSource.get(); }
    RefreshTableHeaderView *refreshHeaderView() const { return m_refreshHeaderView; }
    bool isLoading() const { return m_isLoading; }
    bool isReloading() const { return m_reloading; }

private:
    void initTable();
    void setLogoAboutEmptyContent(bool empty);
    void showReloadAnimationAnimated(bool animated);
    void reloadTableViewDataSource();
    void dataSourceDidFinishLoadingNewData();
    double commentRowHeight(const Comment &comment);
    bool isLastRow(const kit::IndexPath &indexPath) const;

    std::shared_ptr<Match> m_match;
    std::shared_ptr<Team> m_team;
    std::unique_ptr<chatControllerDataSource> m_dataSource;
    std::unique_ptr<chatLoader> m_loader;
    // A subview of the table, above its content.
    RefreshTableHeaderView *m_refreshHeaderView { nullptr };
    bool m_isLoading { false };
    bool m_reloading { false };
    bool m_checkForRefresh { false };
    tableSizeWatch m_sizeWatch;
};
