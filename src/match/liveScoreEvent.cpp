/*
 * Turns a record of the live feed into an event whose kind and side are plain numbers. The text
 * fields are stored by key through setField, and withFieldsDictionary then derives eventType and
 * sideType from them. The numbers are worked out once, so a later change to event_alias or side
 * does not reach them.
 */
#include "match/liveScoreEvent.h"

#include "league/Player.h"
#include "league/Team.h"
#include "model/VMFieldTable.h"

#include <QHash>

std::shared_ptr<liveScoreEvent> liveScoreEvent::withFieldsDictionary(const QVariant &object)
{
    auto event = VMModelObject::withFieldsDictionary<liveScoreEvent>(object);
    // Must follow the filling of the record, as both codes are read from its fields.
    event->eventType = getTypeFromCode(event->event_alias);
    event->sideType = getSideFromCode(event->side);
    return event;
}

int liveScoreEvent::getTypeFromCode(const QString &alias)
{
    // Built on the first call and shared by later ones. "goal_p" gives 9, while "Goal" is not
    // found and gives 0.
    static const QHash<QString, int> types {
        { QStringLiteral("goal"), TypeGoal },
        { QStringLiteral("goal_og"), TypeOwnGoal },
        { QStringLiteral("substitution_in"), TypeSubstitutionIn },
        { QStringLiteral("substitution_out"), TypeSubstitutionOut },
        { QStringLiteral("red_card"), TypeRedCard },
        { QStringLiteral("yellow_card"), TypeYellowCard },
        { QStringLiteral("corner"), TypeCorner },
        { QStringLiteral("out"), TypeOut },
        { QStringLiteral("goal_p"), TypePenaltyGoal },
        { QStringLiteral("foul"), TypeFoul },
        { QStringLiteral("shot"), TypeShot },
        { QStringLiteral("offside"), TypeOffside },
        { QStringLiteral("stop"), TypeStop },
        { QStringLiteral("half_time"), TypeHalfTime },
        { QStringLiteral("full_time"), TypeFullTime },
        { QStringLiteral("yellow_red_card"), TypeYellowRedCard },
    };
    return types.value(alias, TypeNone);
}

int liveScoreEvent::getSideFromCode(const QString &side)
{
    // Compared as text, so "01" gives 0 and the event counts as neither club's.
    if (side == QLatin1String("1"))
        return 1;
    if (side == QLatin1String("2"))
        return 2;
    return 0;
}

bool liveScoreEvent::setField(const QString &key, const QVariant &value)
{
    // The keys listed here are tried first and others go to the base class, so a new text field
    // needs its own entry.
    static const VMFieldTable<liveScoreEvent> fields {
        { "event_text", &liveScoreEvent::event_text },
        { "side", &liveScoreEvent::side },
        { "minutes", &liveScoreEvent::minutes },
        { "event_name", &liveScoreEvent::event_name },
        { "event_code", &liveScoreEvent::event_code },
        { "event_alias", &liveScoreEvent::event_alias },
        { "event_icon", &liveScoreEvent::event_icon },
        { "goal_url", &liveScoreEvent::goal_url },
    };
    return fields.set(*this, key, value) || VMModelObject::setField(key, value);
}
