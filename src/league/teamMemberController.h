#pragma once
// Placeholder of the player card until the real one arrives: a titled empty
// screen, so that the match screens can open it.
#include <kit/ui/TableViewController.h>

#include <memory>

class Player;

class teamMemberController : public kit::TableViewController {
    Q_OBJECT
public:
    explicit teamMemberController(const std::shared_ptr<Player> &player);

    const std::shared_ptr<Player> &player() const { return m_player; }

private:
    std::shared_ptr<Player> m_player;
};
