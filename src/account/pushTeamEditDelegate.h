#pragma once
// Told that the server accepted the followed club.
#include <memory>

class Team;

class pushTeamEditDelegate {
public:
    virtual ~pushTeamEditDelegate() = default;
    virtual void teamDidSelected(const std::shared_ptr<Team> &team) = 0;
};
