/*
 * Gives access to the user's text fields by reply key through one static table of member pointers.
 * Filling the record from a reply converts the value first, while the editors' setter stores the
 * given string as it is. Both write to the same members, so an edited field reads back through
 * textField at once.
 */
#include "account/User.h"

#include "model/VMFieldTable.h"

#include <QHash>

namespace {

using Field = QString User::*;

// The reply keys stored as text; the nested club and push settings are
// built into records by the loader and never kept as text.
const QHash<QString, Field> &textFields()
{
    static const QHash<QString, Field> fields {
        { QStringLiteral("user_id"), &User::user_id },
        { QStringLiteral("cdate"), &User::cdate },
        { QStringLiteral("mdate"), &User::mdate },
        { QStringLiteral("alias"), &User::alias },
        { QStringLiteral("team_set_time"), &User::team_set_time },
        { QStringLiteral("user_rights"), &User::user_rights },
        { QStringLiteral("username"), &User::username },
        { QStringLiteral("phone"), &User::phone },
        { QStringLiteral("email"), &User::email },
        { QStringLiteral("country_name"), &User::country_name },
        { QStringLiteral("lang"), &User::lang },
        { QStringLiteral("town"), &User::town },
        { QStringLiteral("sex"), &User::sex },
        { QStringLiteral("country_code"), &User::country_code },
        { QStringLiteral("country_id"), &User::country_id },
        { QStringLiteral("lang_code"), &User::lang_code },
        { QStringLiteral("lang_name"), &User::lang_name },
        { QStringLiteral("lang_id"), &User::lang_id },
    };
    return fields;
}

} // namespace

// An unknown key reads as an empty string, just like a field without text; setTextField does tell
// the two apart by returning false.
QString User::textField(const QString &key) const
{
    const Field field = textFields().value(key, nullptr);
    return field ? this->*field : QString();
}

bool User::setTextField(const QString &key, const QString &value)
{
    const Field field = textFields().value(key, nullptr);
    if (!field)
        return false;
    this->*field = value;
    return true;
}

// Keys outside the table, such as "team" and "push_team", go on to the base class; getUserLoader
// sets those two members itself after this pass.
bool User::setField(const QString &key, const QVariant &value)
{
    const Field field = textFields().value(key, nullptr);
    if (field)
        return VMFields::toText(value, this->*field);
    return VMModelObject::setField(key, value);
}
