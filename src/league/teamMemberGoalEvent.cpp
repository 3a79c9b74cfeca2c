/*
 * Turns the fields of one goal record into a typed event, filling them by name and then deriving
 * the kind from the alias.
 */
#include "league/teamMemberGoalEvent.h"

#include "league/Player.h"
#include "league/Team.h"
#include "model/VMFieldTable.h"

// The comparison is exact and case-sensitive, so "Goal" or an empty code gives OtherEvent.
qint32 teamMemberGoalEvent::getTypeFromCode(const QString &code)
{
    if (code == QLatin1String("goal"))
        return GoalEvent;
    if (code == QLatin1String("goal_og"))
        return OwnGoalEvent;
    if (code == QLatin1String("penalty"))
        return PenaltyEvent;
    return OtherEvent;
}

std::shared_ptr<teamMemberGoalEvent> teamMemberGoalEvent::withFieldsDictionary(const QVariant &object)
{
    // The base fills the fields first, because the kind is read from event_alias; a null result is
    // passed on.
    std::shared_ptr<teamMemberGoalEvent> event = VMModelObject::withFieldsDictionary<teamMemberGoalEvent>(object);
    if (event)
        event->eventType = getTypeFromCode(event->event_alias);
    return event;
}

bool teamMemberGoalEvent::setField(const QString &key, const QVariant &value)
{
    static const VMFieldTable<teamMemberGoalEvent> fields {
        { "event_text", &teamMemberGoalEvent::event_text },
        { "minutes", &teamMemberGoalEvent::minutes },
        { "event_name", &teamMemberGoalEvent::event_name },
        { "event_code", &teamMemberGoalEvent::event_code },
        { "event_alias", &teamMemberGoalEvent::event_alias },
        { "event_icon", &teamMemberGoalEvent::event_icon },
        { "goal_url", &teamMemberGoalEvent::goal_url },
        { "match_week", &teamMemberGoalEvent::match_week },
    };
    // The base class gets a key only when this table does not take it.
    return fields.set(*this, key, value) || VMModelObject::setField(key, value);
}
