/*
 * Maps reply keys to a player's fields and keeps the transfer code and its integer form in step.
 * Most keys go straight to a text member; "transfer" takes a detour through the setter, which is
 * the one place that writes both private members.
 */
#include "league/Player.h"

#include "league/NumberValue.h"
#include "model/VMFieldTable.h"

// Code and integer change together, so wasTransfered() cannot lag behind the text. "-1" gives -1
// and counts as a transfer; an empty code, or one without leading digits such as "abc", gives 0
// and counts as the current squad.
void Player::setTransfer(const QString &code)
{
    m_transfer = code;
    m_transfer_type = NumberValue::intValue(code);
}

bool Player::setField(const QString &key, const QVariant &value)
{
    // Built once, on the first call, and shared by all players. The members listed directly are
    // all texts, so a key paired with the wrong member would still compile; statistics such as
    // goals stay texts and need converting before any arithmetic.
    static const VMFieldTable<Player> fields {
        { "team_id", &Player::team_id },
        { "team_alias", &Player::team_alias },
        { "team_name", &Player::team_name },
        { "player_id", &Player::player_id },
        { "alias", &Player::alias },
        { "name", &Player::name },
        { "name_ln", &Player::name_ln },
        { "number", &Player::number },
        { "type", &Player::type },
        { "position", &Player::position },
        { "sobriquet", &Player::sobriquet },
        { "sobriquet_ln", &Player::sobriquet_ln },
        { "foto", &Player::foto },
        { "foto_big", &Player::foto_big },
        { "video", &Player::video },
        { "play_time", &Player::play_time },
        { "goals", &Player::goals },
        { "shots", &Player::shots },
        { "shots_on_goal", &Player::shots_on_goal },
        { "crosses", &Player::crosses },
        { "penalty_kicks_goals", &Player::penalty_kicks_goals },
        { "penalty_kicks_shots", &Player::penalty_kicks_shots },
        { "fouls_committed", &Player::fouls_committed },
        { "fouls_suffered", &Player::fouls_suffered },
        { "offsides", &Player::offsides },
        { "birthday", &Player::birthday },
        { "age", &Player::age },
        { "height", &Player::height },
        { "weight", &Player::weight },
        { "type_name", &Player::type_name },
        { "nationality", &Player::nationality },
        { "notice", &Player::notice },
        { "player_id_pl", &Player::player_id_pl },
        { "transfer",
            [](Player &player, const QVariant &value) {
                // A direct entry for the text would leave the integer type at its old value, hence
                // the setter.
                QString code;
                // Leaving before the setter keeps the previous code and type when the value has no
                // text form.
                if (!VMFields::toText(value, code))
                    return false;
                player.setTransfer(code);
                return true;
            } },
        { "transfer_date", &Player::transfer_date },
        { "touched", &Player::touched },
        { "substitutions", &Player::substitutions },
        { "substitutions_in", &Player::substitutions_in },
        { "substitutions_out", &Player::substitutions_out },
        { "play_matches", &Player::play_matches },
        { "appearances", &Player::appearances },
        { "assists", &Player::assists },
        { "goals_own", &Player::goals_own },
        { "goals_team", &Player::goals_team },
        { "cards_yellow_red", &Player::cards_yellow_red },
        { "cards_yellow", &Player::cards_yellow },
        { "cards_red", &Player::cards_red },
    };
    // Keys the table does not take go on to the base class, whose answer is then the result.
    return fields.set(*this, key, value) || VMModelObject::setField(key, value);
}
