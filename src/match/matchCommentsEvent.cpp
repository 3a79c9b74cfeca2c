/*
 * Fills a comment from a reply record through a table of keys, then derives its side number from
 * the side code.
 */
#include "match/matchCommentsEvent.h"

#include "match/liveScoreEvent.h"
#include "model/VMFieldTable.h"

#include <kit/foundation/Log.h>

std::shared_ptr<matchCommentsEvent> matchCommentsEvent::withFieldsDictionary(const QVariant &object)
{
    auto event = VMModelObject::withFieldsDictionary<matchCommentsEvent>(object);
    // This has to follow the filling of the fields, since it reads the side that setField stored.
    event->sideType = liveScoreEvent::getSideFromCode(event->side);
    kit::log(QStringLiteral("%1 %2 %3").arg(event->minutes, event->side, event->comentary));
    return event;
}

bool matchCommentsEvent::setField(const QString &key, const QVariant &value)
{
    static const VMFieldTable<matchCommentsEvent> fields {
        { "comentary", &matchCommentsEvent::comentary },
        { "side", &matchCommentsEvent::side },
        { "minutes", &matchCommentsEvent::minutes },
    };
    // Keys outside the table are passed on to the base class.
    return fields.set(*this, key, value) || VMModelObject::setField(key, value);
}
