/*
 * Puts the five reply keys of a satellite into its text members and hands a key not taken here to
 * the base class.
 */
#include "match/Satellite.h"

#include "model/VMFieldTable.h"

bool Satellite::setField(const QString &key, const QVariant &value)
{
    static const VMFieldTable<Satellite> fields {
        { "satellite", &Satellite::m_satellite },
        { "position", &Satellite::m_position },
        { "frequency", &Satellite::m_frequency },
        { "symbol", &Satellite::m_symbol },
        { "encryption", &Satellite::m_encryption },
    };
    return fields.set(*this, key, value) || VMModelObject::setField(key, value);
}
