#include "model/VMFieldTable.h"

#include <QLocale>

namespace VMFields {

namespace {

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

bool toInt(const QVariant &value, int &out)
{
    bool ok = false;
    int number = 0;
    if (value.typeId() == QMetaType::QString)
        number = value.toString().trimmed().toInt(&ok);
    else if (isNumber(value))
        number = value.toInt(&ok);
    if (ok)
        out = number;
    return ok;
}

bool toDouble(const QVariant &value, double &out)
{
    bool ok = false;
    double number = 0;
    if (value.typeId() == QMetaType::QString)
        number = value.toString().trimmed().toDouble(&ok);
    else if (isNumber(value))
        number = value.toDouble(&ok);
    if (ok)
        out = number;
    return ok;
}

} // namespace VMFields
