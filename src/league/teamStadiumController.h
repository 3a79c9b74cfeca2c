#pragma once
// The club's home ground, from the club record alone: a header with the
// emblem, the club's name, the stadium's town and capacity and a text about
// it, and rows for its photo, video, history, seating plan and map.
#include "ui/tableSizeWatch.h"
#include <kit/ui/TableViewController.h>

#include <memory>

class Team;

class teamStadiumController : public kit::TableViewController {
    Q_OBJECT
public:
    enum Row { PhotoRow, VideoRow, HistoryRow, PlacesRow, PlaceRow };

    // initWithTeam:
    explicit teamStadiumController(const std::shared_ptr<Team> &team);

    const std::shared_ptr<Team> &team() const { return m_team; }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    // A new size (a turn) builds the header again for it.
    void viewDidLayoutSubviews() override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

private:
    kit::View *makeHeader();

    std::shared_ptr<Team> m_team;
    tableSizeWatch m_sizeWatch;
};
