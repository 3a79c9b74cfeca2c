#pragma once
// One club's figures for one match, next to the club's own fields. Built
// like a club from the reply object, so the null club builds none.
#include "league/Team.h"

#include <QString>

class MatchTeamStat : public Team {
public:
    QString goals;
    QString asists;
    QString shots;
    QString shots_on_goal;
    QString saves;
    QString penalty_attempts;
    QString penalty_goal;
    QString crosses;
    QString fouls_committed;
    QString offsides;
    QString corner;
    QString yellow_card;
    QString red_card;
    QString touches_total;
    QString touches_passes;
    QString touches_interceptions;
    QString blocks;
    QString minutes;

protected:
    bool setField(const QString &key, const QVariant &value) override;
};
