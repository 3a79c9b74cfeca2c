#pragma once
// The text commentary of one match under the match's band: one row per
// comment, as high as its text. A comment on a club event with a known
// player opens the player card. The comments are asked for as soon as the
// screen is made; the refresh button reloads them and the match, and tells
// the match card.
#include "match/matchCommentsControllerDataSource.h"
#include "match/matchCommentsLoader.h"
#include "match/matchHeaderController.h"

#include <memory>

class matchCommentsController : public matchHeaderController, public matchCommentsLoaderDelegate {
    Q_OBJECT
public:
    explicit matchCommentsController(const Match &match);
    ~matchCommentsController() override;

    matchCommentsControllerDataSource *dataSource() const { return m_dataSource.get(); }

    void viewDidLoad() override;
    void loadEvents();
    void rightBarButtonItemDidPress();

    void matchCommentsDidLoad(const QList<std::shared_ptr<matchCommentsEvent>> &comments) override;
    void matchCommentsLoadingFail(int code) override { loadingFailed(code); }

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;

private:
    std::unique_ptr<matchCommentsLoader> m_eventsLoader;
    std::unique_ptr<matchCommentsControllerDataSource> m_dataSource;
};
