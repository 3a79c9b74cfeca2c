#include "league/teamCalendarController.h"

#include "league/Team.h"
#include "ui/DeviceDetection.h"

teamCalendarController::teamCalendarController(const Team &team)
    : kit::TableViewController(kit::TableView::Style::Plain)
    , m_team(std::make_unique<Team>(team))
{
    setTitle(team.team_name);
}

teamCalendarController::~teamCalendarController() = default;

bool teamCalendarController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}
