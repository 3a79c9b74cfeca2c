#pragma once
// The text commentary of one match under the match's band: one row per
// comment, as high as its text. A comment on a club event with a known
// player opens the player card. The comments are asked for as soon as the
// screen is made; the refresh button reloads them and the match, and tells
// the match card.
#include "league/calendarLoader.h"
#include "league/calendarLoaderDelegate.h"
#include "match/matchCommentsControllerDataSource.h"
#include "match/matchCommentsLoader.h"

#include <kit/ui/TableViewController.h>

#include <QPointer>
#include <memory>

class Match;
class calendarMatchEntryView;

class matchCommentsController : public kit::TableViewController, public matchCommentsLoaderDelegate, public calendarLoaderDelegate {
    Q_OBJECT
public:
    explicit matchCommentsController(const Match &match);
    ~matchCommentsController() override;

    const Match &match() const { return *m_match; }
    calendarMatchEntryView *matchView() const { return m_matchView; }
    bool isLoading() const { return m_isLoading; }
    matchCommentsControllerDataSource *dataSource() const { return m_dataSource.get(); }

    void viewDidLoad() override;
    void loadEvents();
    void loadMatch();
    void rightBarButtonItemDidPress();

    void matchCommentsDidLoad(const QList<std::shared_ptr<matchCommentsEvent>> &comments) override;
    void matchCommentsLoadingFail(int code) override;
    void calendarDidLoad(const QList<std::shared_ptr<PlayDay>> &days) override;
    // A failed match reload shows and changes nothing.
    void calendarLoadingFail(int) override { }

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;

private:
    std::shared_ptr<Match> m_match;
    QPointer<calendarMatchEntryView> m_matchView;
    std::unique_ptr<matchCommentsLoader> m_eventsLoader;
    std::unique_ptr<calendarLoader> m_calendarLoader;
    std::unique_ptr<matchCommentsControllerDataSource> m_dataSource;
    bool m_isLoading { false };
};
