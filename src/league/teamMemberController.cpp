#include "league/teamMemberController.h"

#include "league/Player.h"

teamMemberController::teamMemberController(const std::shared_ptr<Player> &player)
    : kit::TableViewController(kit::TableView::Style::Grouped)
    , m_player(player)
{
    if (m_player)
        setTitle(m_player->name);
}
