/*
 * Reads one club's match figures from a reply object into text members named exactly like the
 * reply keys. Spellings such as "asists" belong to that match of names, so a key string must
 * follow the reply.
 */
#include "match/MatchTeamStat.h"

#include "model/VMFieldTable.h"

bool MatchTeamStat::setField(const QString &key, const QVariant &value)
{
    static const VMFieldTable<MatchTeamStat> fields {
        { "goals", &MatchTeamStat::goals },
        { "asists", &MatchTeamStat::asists },
        { "shots", &MatchTeamStat::shots },
        { "shots_on_goal", &MatchTeamStat::shots_on_goal },
        { "saves", &MatchTeamStat::saves },
        { "penalty_attempts", &MatchTeamStat::penalty_attempts },
        { "penalty_goal", &MatchTeamStat::penalty_goal },
        { "crosses", &MatchTeamStat::crosses },
        { "fouls_committed", &MatchTeamStat::fouls_committed },
        { "offsides", &MatchTeamStat::offsides },
        { "corner", &MatchTeamStat::corner },
        { "yellow_card", &MatchTeamStat::yellow_card },
        { "red_card", &MatchTeamStat::red_card },
        { "touches_total", &MatchTeamStat::touches_total },
        { "touches_passes", &MatchTeamStat::touches_passes },
        { "touches_interceptions", &MatchTeamStat::touches_interceptions },
        { "blocks", &MatchTeamStat::blocks },
        { "minutes", &MatchTeamStat::minutes },
    };
    // The figures are tried first, and || asks the club's fields only when the table did not take
    // the key.
    return fields.set(*this, key, value) || Team::setField(key, value);
}
