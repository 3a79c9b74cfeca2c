#pragma once
// Building the events of the live feed and of the commentary from a reply
// list: each element a record, its nested "player" a Player (an empty one
// when the reply gives none) and its nested "team" a Team (none for the null
// club or none given).
#include "league/Player.h"
#include "league/Team.h"
#include "net/JSONResponseConnectionLoader.h"

#include <QList>
#include <memory>

namespace matchEventRecords {

template <class Event>
QList<std::shared_ptr<Event>> build(const QVariant &list)
{
    return JSONResponseConnectionLoader::buildRecords<Event>(list, [](const QVariant &element) {
        std::shared_ptr<Event> event = Event::withFieldsDictionary(element);
        const QVariantMap fields = element.toMap();
        const QVariant player = fields.value(QStringLiteral("player"));
        event->player = player.typeId() == QMetaType::QVariantMap ? VMModelObject::withFieldsDictionary<Player>(player) : std::make_shared<Player>();
        const QVariant team = fields.value(QStringLiteral("team"));
        event->team = team.typeId() == QMetaType::QVariantMap ? VMModelObject::withFieldsDictionary<Team>(team) : nullptr;
        return event;
    });
}

} // namespace matchEventRecords
