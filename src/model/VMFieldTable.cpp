/*
 * Converts loosely typed reply values into text, int or double fields. Each converter writes its
 * target only on success and returns false otherwise, so a field keeps its earlier value when the
 * reply does not fit. The two numeric converters share toNumber() and differ only in the parsing
 * functions they pass to it.
 */
#include "model/VMFieldTable.h"

#include <QLocale>

namespace VMFields {

namespace {

// Bool counts as a number, so true goes into a text field as "1".
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

} // namespace

bool toText(const QVariant &value, QString &out)
{
    if (value.typeId() == QMetaType::QString) {
        out = value.toString();
        return true;
    }
    // Doubles are handled before the other numbers because the integer conversion below would lose
    // the fraction of 12.5.
    if (value.typeId() == QMetaType::Double) {
        // Whole numbers read as the server wrote them ("12", not "12.0").
        out = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        return true;
    }
    if (isNumber(value)) {
        out = QString::number(value.toLongLong());
        return true;
    }
    return false;
}

// Numbers, and texts that read as one.
template <class Number, class FromText, class FromVariant>
bool toNumber(const QVariant &value, Number &out, FromText fromText, FromVariant fromVariant)
{
    // Stays false for a value that is neither text nor number, such as a list.
    bool ok = false;
    Number number {};
    if (value.typeId() == QMetaType::QString)
        number = fromText(value.toString().trimmed(), &ok);
    else if (isNumber(value))
        number = fromVariant(value, &ok);
    if (ok)
        out = number;
    return ok;
}

// The text " 12 " gives 12, while "12.5" and "" are refused.
bool toInt(const QVariant &value, int &out)
{
    return toNumber(
        value, out, [](const QString &text, bool *ok) { return text.toInt(ok); }, [](const QVariant &v, bool *ok) { return v.toInt(ok); });
}

bool toDouble(const QVariant &value, double &out)
{
    return toNumber(
        value, out, [](const QString &text, bool *ok) { return text.toDouble(ok); }, [](const QVariant &v, bool *ok) { return v.toDouble(ok); });
}

} // namespace VMFields
