#pragma once
#include "kit/foundation/PropertyListCodec.h"

#include <QObject>

namespace kit {

// The module's entry: property lists through libplist. Dictionaries map to
// QVariantMap, arrays to QVariantList, strings to QString, integers to
// qint64, reals to double, booleans to bool, data to QByteArray and dates to
// QDateTime.
class PlistCodec : public QObject, public PropertyListCodec {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KitPropertyListCodec_iid FILE "kitplist.json")
    Q_INTERFACES(kit::PropertyListCodec)
public:
    QVariant decode(const QByteArray &bytes) override;
    QByteArray encodeXml(const QVariantMap &dictionary) override;
};

} // namespace kit
