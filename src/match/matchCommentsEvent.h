#pragma once
// One comment of a match's text commentary: its minute, its text (the reply
// spells the key "comentary") and the club and player of the event it is on.
#include "model/VMModelObject.h"

#include <QString>
#include <memory>

class Player;
class Team;

class matchCommentsEvent : public VMModelObject {
public:
    // The record with its side worked out; the club and the player are set
    // by the loader from the nested objects.
    static std::shared_ptr<matchCommentsEvent> withFieldsDictionary(const QVariant &object);

    // A comment on an event of one of the two clubs.
    bool isClubEvent() const { return sideType == 1 || sideType == 2; }

    QString comentary;
    QString side;
    QString minutes;
    std::shared_ptr<Team> team;
    std::shared_ptr<Player> player;
    int sideType { 0 };

protected:
    bool setField(const QString &key, const QVariant &value) override;
};
