#pragma once
// The statistics of one match: one record of figures per club. Made empty
// by its loader, which sets only the two figures records; the fields of the
// fixture stay empty.
#include "league/Match.h"
#include "match/MatchTeamStat.h"

#include <memory>

class MatchStat : public Match {
public:
    // From "stats_h"; none when it was not built.
    std::shared_ptr<MatchTeamStat> team1stat;
    // From "stats_v"; none when it was not built.
    std::shared_ptr<MatchTeamStat> team2stat;
};
