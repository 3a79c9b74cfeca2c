#pragma once
// One event of a match as the live feed reports it: its text, minute, kind,
// picture, the club and the player concerned, and a goal's video link.
#include "model/VMModelObject.h"

#include <QString>
#include <memory>

class Player;
class Team;

class liveScoreEvent : public VMModelObject {
public:
    enum Type : int {
        TypeNone = 0, TypeGoal = 1, TypeOwnGoal = 2, TypeSubstitutionIn = 3, TypeSubstitutionOut = 4, TypeRedCard = 5,
        TypeYellowCard = 6, TypeCorner = 7, TypeOut = 8, TypePenaltyGoal = 9, TypeFoul = 10, TypeShot = 11, TypeOffside = 12,
        TypeStop = 13, TypeHalfTime = 14, TypeFullTime = 15, TypeYellowRedCard = 16,
    };

    // The record with its kind and side worked out; the club and the player
    // are set by the loader from the nested objects.
    static std::shared_ptr<liveScoreEvent> withFieldsDictionary(const QVariant &object);
    // The kind of an `event_alias`, compared exactly; 0 for any other text.
    static int getTypeFromCode(const QString &alias);
    // 1 for "1", 2 for "2", 0 for anything else.
    static int getSideFromCode(const QString &side);

    // An event of one of the two clubs.
    bool isClubEvent() const { return sideType == 1 || sideType == 2; }
    // A goal of any kind, the events whose video opens.
    bool isGoal() const { return eventType == TypeGoal || eventType == TypeOwnGoal || eventType == TypePenaltyGoal; }

    QString event_text;
    QString side;
    QString minutes;
    QString event_name;
    QString event_code;
    QString event_alias;
    QString event_icon;
    QString goal_url;
    std::shared_ptr<Team> team;
    std::shared_ptr<Player> player;
    int eventType { TypeNone };
    int sideType { 0 };

protected:
    bool setField(const QString &key, const QVariant &value) override;
};
