#pragma once
// One row of the league table: a club with its standing. The figures are
// texts shown exactly as the server sends them.
#include "league/Team.h"

class teamsRankPosition : public Team {
public:
    QString rank;
    QString fix_pl;
    QString fix_w;
    QString fix_d;
    QString fix_l;
    QString fix_gs;
    QString fix_ga;
    QString fix_pts;

protected:
    bool setField(const QString &key, const QVariant &value) override;
};
