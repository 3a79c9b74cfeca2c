#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace kit {

// The JSON reader for server replies: UTF-8 bytes to QVariant (objects to
// QVariantMap, arrays to QVariantList), with null members and null elements
// left out at every depth and true/false as the ints 1 and 0. Whatever the
// top level is comes back as it is; the caller decides what it accepts.
class Json {
public:
    // An invalid QVariant on failure (an empty body included), with the
    // reason in *errorDescription when given.
    static QVariant parse(const QByteArray &bytes, QString *errorDescription = nullptr);
};

} // namespace kit
