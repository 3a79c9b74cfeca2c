#pragma once
// A club's fixtures; for now a screen titled with the club.
#include <kit/ui/TableViewController.h>

#include <memory>

class Team;

class teamCalendarController : public kit::TableViewController {
    Q_OBJECT
public:
    // initWithTeam:
    explicit teamCalendarController(const Team &team);
    ~teamCalendarController() override;

    const Team &team() const { return *m_team; }

    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;

private:
    std::unique_ptr<Team> m_team;
};
