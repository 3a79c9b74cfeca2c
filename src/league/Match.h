#pragma once
// One fixture of the season. The plain fields are filled from the reply keys
// of the same names; the fixtures loader sets the converted ones (kick-off,
// clubs, scores, line-ups) from keys of other names.
#include "model/VMModelObject.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

class Team;

class Match : public VMModelObject {
public:
    // False only while `match_status` is exactly "0".
    bool isMatchStarted() const { return match_status != QStringLiteral("0"); }
    // The club is `team1` or `team2`, by `team_id`; a missing club on either
    // side, or a club without `team_id`, never matches.
    bool isTeamPlaying(const Team &team) const;
    // At least one club of the list plays (tried in order, first hit wins).
    bool isTeamsPlaying(const QList<std::shared_ptr<Team>> &teams) const;
    // The line-up of the given club in this match; empty when it does not play.
    QVariantMap getTeamSquad(const Team &team) const;

    QString match_id;
    int match_week { 0 };
    QString referee;
    QString audience;
    // Kick-off in whole seconds since 1970 UTC; none when the reply has no time.
    std::optional<qint64> date;
    std::shared_ptr<Team> team1;
    std::shared_ptr<Team> team2;
    QString stadium_name;
    int team1score { 0 };
    int team2score { 0 };
    QString town;
    QString video;
    QString comments;
    QString minutes;
    QVariantMap team1squad;
    QVariantMap team2squad;
    QString match_status;
    QString comments_h;
    QString comments_v;
    QString preview;

protected:
    bool setField(const QString &key, const QVariant &value) override;
};
