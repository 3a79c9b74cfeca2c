/*
 * Ties the eight switch names to the text members that hold them, so filling a record, testing a
 * switch and changing one all go through the same table. setEnabled writes one of two fixed words,
 * while setField stores whatever text the reply value converts to, which is why isEnabled compares
 * with the exact word.
 */
#include "account/PushSettings.h"

#include "model/VMFieldTable.h"

#include <QHash>

namespace {

using Field = QString PushSettings::*;

const QHash<QString, Field> &switchFields()
{
    static const QHash<QString, Field> fields {
        { QStringLiteral("active"), &PushSettings::active },
        { QStringLiteral("goal"), &PushSettings::goal },
        { QStringLiteral("penalty"), &PushSettings::penalty },
        { QStringLiteral("substitution"), &PushSettings::substitution },
        { QStringLiteral("red"), &PushSettings::red },
        { QStringLiteral("yellow"), &PushSettings::yellow },
        { QStringLiteral("match_start"), &PushSettings::match_start },
        { QStringLiteral("match_full_time"), &PushSettings::match_full_time },
    };
    return fields;
}

} // namespace

const QStringList &PushSettings::switchKeys()
{
    // Kept beside the hash because a QHash has no dependable order. A new switch must be added to
    // both, or it is either not listed or not settable.
    static const QStringList keys { QStringLiteral("active"), QStringLiteral("goal"), QStringLiteral("penalty"),
        QStringLiteral("substitution"), QStringLiteral("red"), QStringLiteral("yellow"), QStringLiteral("match_start"),
        QStringLiteral("match_full_time") };
    return keys;
}

QString *PushSettings::switchField(const QString &key)
{
    // An unknown name gives a null member pointer, which has to be tested before it is applied to
    // the object.
    const Field field = switchFields().value(key, nullptr);
    return field ? &(this->*field) : nullptr;
}

bool PushSettings::isEnabled(const QString &key) const
{
    const Field field = switchFields().value(key, nullptr);
    return field && this->*field == enabledValue();
}

bool PushSettings::setEnabled(const QString &key, bool enabled)
{
    QString *field = switchField(key);
    if (!field)
        return false;
    *field = enabled ? enabledValue() : disabledValue();
    return true;
}

bool PushSettings::setField(const QString &key, const QVariant &value)
{
    if (QString *field = switchField(key))
        return VMFields::toText(value, *field);
    return VMModelObject::setField(key, value);
}
