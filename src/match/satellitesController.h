#pragma once
// The satellites that carry one television channel, with their reception
// settings: one section titled with the channel's name, one row per
// satellite. Asks the server again on opening and on every refresh.
#include "match/Channel.h"
#include "match/channelSatellitesLoader.h"
#include "match/satellitesControllerDataSource.h"
#include "ui/tableSizeWatch.h"

#include <kit/ui/TableViewController.h>

#include <memory>

class satellitesController : public kit::TableViewController, public channelSatellitesLoaderDelegate {
    Q_OBJECT
public:
    explicit satellitesController(const std::shared_ptr<Channel> &channel);
    ~satellitesController() override;

    const std::shared_ptr<Channel> &channel() const { return m_channel; }
    bool isLoading() const { return m_isLoading; }

    void viewDidLoad() override;
    void loadSchedule();
    void rightBarButtonItemDidPress() { loadSchedule(); }

    void channelSatellitesDidLoad(const QList<std::shared_ptr<Satellite>> &satellites) override;
    void channelSatellitesLoadingFail(int code) override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(kit::TableView *tableView, int section) override;
    kit::View *viewForHeaderInSection(kit::TableView *tableView, int section) override;

    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    // A new size (a turn, also while another screen covers the list)
    // builds the channel headers and the empty view again for it.
    void viewDidLayoutSubviews() override;

private:
    // Empty when the section has no channel; both header callbacks take that to mean no header.
    QString sectionTitle(int section) const;

    std::shared_ptr<Channel> m_channel;
    std::unique_ptr<channelSatellitesLoader> m_scheduleLoader;
    std::unique_ptr<satellitesControllerDataSource> m_dataSource;
    bool m_isLoading { false };
    tableSizeWatch m_sizeWatch;
};
