#pragma once
// What happened in one match, minute by minute, under the match's band. A
// goal with a video opens it; another club event with a known player opens
// the player card. The events are asked for as soon as the screen is made;
// the refresh button reloads them and the match, and tells the match card.
#include "match/liveScoreControllerDataSource.h"
#include "match/liveScoreLoader.h"
#include "match/matchHeaderController.h"

#include <memory>

class liveScoreController : public matchHeaderController, public liveScoreLoaderDelegate {
    Q_OBJECT
public:
    explicit liveScoreController(const Match &match);
    ~liveScoreController() override;

    liveScoreControllerDataSource *dataSource() const { return m_dataSource.get(); }

    void viewDidLoad() override;
    void loadEvents();
    void rightBarButtonItemDidPress();

    void liveScoreDidLoad(const QList<std::shared_ptr<liveScoreEvent>> &events) override;
    void liveScoreLoadingFail(int code) override { loadingFailed(code); }

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;

    // "%@, %@ %@ - %@": the scorer, the versus text, the opponent's name and
    // the minute; the opponent is the club that does not have the scorer.
    QString goalVideoTitle(const liveScoreEvent &event) const;

private:
    std::unique_ptr<liveScoreLoader> m_eventsLoader;
    std::unique_ptr<liveScoreControllerDataSource> m_dataSource;
};
