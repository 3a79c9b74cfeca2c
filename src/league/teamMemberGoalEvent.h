#pragma once
// One goal of a player in the season, as `getPlayerGoals` describes it: the
// texts as sent, the opponent club and the scorer.
#include "model/VMModelObject.h"

#include <QString>
#include <memory>

class Player;
class Team;

class teamMemberGoalEvent : public VMModelObject {
public:
    enum EventType { OtherEvent = 0, GoalEvent = 1, OwnGoalEvent = 2, PenaltyEvent = 3 };

    // "goal" 1, "goal_og" 2, "penalty" 3, anything else 0.
    static qint32 getTypeFromCode(const QString &code);

    QString event_text;
    QString minutes;
    QString event_name;
    QString event_code;
    QString event_alias;
    QString event_icon;
    QString goal_url;
    QString match_week;

    // Local state: the kind from event_alias, the opponent set by the loader
    // from the nested "team", the scorer set by the screen.
    qint32 eventType { OtherEvent };
    std::shared_ptr<Team> opponentsTeam;
    std::shared_ptr<Player> player;

    // initWithFieldsDictionary: the base's filling, then the kind.
    static std::shared_ptr<teamMemberGoalEvent> withFieldsDictionary(const QVariant &object);

protected:
    bool setField(const QString &key, const QVariant &value) override;
};
