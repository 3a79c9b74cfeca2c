/*
 * Offers each key of a reply object to the virtual setField(), whose version here ends the chain
 * of classes by refusing the key.
 */
#include "model/VMModelObject.h"

#include <kit/foundation/Log.h>

void VMModelObject::initWithFieldsDictionary(const QVariant &object)
{
    if (object.typeId() != QMetaType::QVariantMap) {
        kit::log(QStringLiteral("Critical error in %1, object is not dictionary").arg(QStringLiteral("initWithFieldsDictionary:")));
        return;
    }
    m_fieldsDictionary = object.toMap();
    // QVariantMap runs in key order, so setters cannot rely on the reply's order.
    for (auto it = m_fieldsDictionary.cbegin(); it != m_fieldsDictionary.cend(); ++it)
        setField(it.key(), it.value());
}

bool VMModelObject::setField(const QString &, const QVariant &)
{
    return false;
}
