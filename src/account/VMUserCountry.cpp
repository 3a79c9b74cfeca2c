/*
 * Fills a country record from reply fields: a static table takes three keys, and the base class is
 * tried only for what the table refuses.
 */
#include "account/VMUserCountry.h"

#include "model/VMFieldTable.h"

bool VMUserCountry::setField(const QString &key, const QVariant &value)
{
    static const VMFieldTable<VMUserCountry> fields {
        { "country_id", &VMUserCountry::country_id },
        { "country_name", &VMUserCountry::country_name },
        { "country_code", &VMUserCountry::country_code },
    };
    return fields.set(*this, key, value) || VMModelObject::setField(key, value);
}
