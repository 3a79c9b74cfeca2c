/*
 * Maps the reply keys of a standing onto the text members of a league row; a key that the table
 * does not take is offered to the club's own fields.
 */
#include "league/teamsRankPosition.h"

#include "model/VMFieldTable.h"

bool teamsRankPosition::setField(const QString &key, const QVariant &value)
{
    static const VMFieldTable<teamsRankPosition> fields {
        { "rank", &teamsRankPosition::rank },
        { "fix_pl", &teamsRankPosition::fix_pl },
        { "fix_w", &teamsRankPosition::fix_w },
        { "fix_d", &teamsRankPosition::fix_d },
        { "fix_l", &teamsRankPosition::fix_l },
        { "fix_gs", &teamsRankPosition::fix_gs },
        { "fix_ga", &teamsRankPosition::fix_ga },
        { "fix_pts", &teamsRankPosition::fix_pts },
    };
    return fields.set(*this, key, value) || Team::setField(key, value);
}
