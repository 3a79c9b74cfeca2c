#pragma once
// The contract between kit::PropertyList and the property-list library. The
// library lives in a module loaded at the first read or write (see
// KitModuleLoader), so starting the app does not load it.
#include <QByteArray>
#include <QVariant>
#include <QVariantMap>

namespace kit {

class PropertyListCodec {
public:
    virtual ~PropertyListCodec() = default;
    // The root of an XML or binary property list; invalid when the bytes
    // hold none.
    virtual QVariant decode(const QByteArray &bytes) = 0;
    // The dictionary in XML form; empty when it cannot be encoded.
    virtual QByteArray encodeXml(const QVariantMap &dictionary) = 0;
};

} // namespace kit

#define KitPropertyListCodec_iid "org.kaldo.kit.PropertyListCodec/1.0"
Q_DECLARE_INTERFACE(kit::PropertyListCodec, KitPropertyListCodec_iid)
