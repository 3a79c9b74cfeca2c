/*
 * Fills a channel from a reply object key by key: three keys go straight into text members, while
 * the satellites list is turned into records one element at a time.
 */
#include "match/Channel.h"

#include "model/VMFieldTable.h"

#include <kit/foundation/Log.h>

bool Channel::setSatellites(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantList)
        return false;
    const QVariantList elements = value.toList();
    for (const QVariant &element : elements) {
        if (element.typeId() != QMetaType::QVariantMap) {
            kit::log(QStringLiteral("%1 error while inserting array - array containts not dictionary objects").arg(QStringLiteral("-[Channel setSatellites:]")));
            break;
        }
        // Created only when there is an element to add, so an empty reply list does not make an
        // absent list present; a second call appends.
        if (!m_satellites)
            m_satellites = Satellites();
        m_satellites->append(VMModelObject::withFieldsDictionary<Satellite>(element));
    }
    // Still true after the break above: the satellites added before the bad element are kept.
    return true;
}

bool Channel::setField(const QString &key, const QVariant &value)
{
    static const VMFieldTable<Channel> fields {
        { "channel_name", &Channel::m_channel_name },
        { "channel_alias", &Channel::m_channel_alias },
        { "channel_image", &Channel::m_channel_image },
        { "satellites", [](Channel &channel, const QVariant &list) { return channel.setSatellites(list); } },
    };
    return fields.set(*this, key, value) || VMModelObject::setField(key, value);
}
