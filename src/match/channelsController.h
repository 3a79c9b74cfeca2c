#pragma once
// The television channels that carry one match, each row with the channel's
// logo and name; a tap opens the channel's satellites. The list is asked for
// when the screen is first shown and on every refresh.
#include "match/channelsControllerDataSource.h"
#include "match/channelsLoader.h"
#include "ui/tableSizeWatch.h"

#include <kit/ui/TableViewController.h>

#include <memory>

// A declaration is enough here, since the shared pointer and the reference do not need the full
// type.
class Match;

class channelsController : public kit::TableViewController, public channelsLoaderDelegate, public channelsControllerDataSourceDelegate {
    Q_OBJECT
public:
    explicit channelsController(const Match &match);
    ~channelsController() override;

    const Match &match() const { return *m_match; }
    bool isLoading() const { return m_isLoading; }
    // Null until the first list arrives and replaced by each later one, so the pointer must not be
    // kept across a refresh.
    channelsControllerDataSource *dataSource() const { return m_dataSource.get(); }

    void viewDidLoad() override;
    void loadSchedule();
    void rightBarButtonItemDidPress() { loadSchedule(); }
    void loadImagesForOnscreenRows();

    void channelsDidLoad(const QList<std::shared_ptr<Channel>> &channels) override;
    void channelsLoadingFail(int code) override;
    // The row counts within section 0 of the current data source.
    void imageDidLoad(int row) override;

    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void scrollViewDidEndDragging(kit::ScrollView *scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(kit::ScrollView *scrollView) override;

    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    // A new size (a turn, also while a channel's satellites cover the
    // list) builds the empty view and the rows again for it.
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<Match> m_match;
    std::unique_ptr<channelsLoader> m_scheduleLoader;
    std::unique_ptr<channelsControllerDataSource> m_dataSource;
    bool m_isLoading { false };
    tableSizeWatch m_sizeWatch;
};
