#pragma once

#include <QString>
#include <QVariantMap>

namespace kit {

// Property-list files (the library that reads and writes them is loaded at
// the first use). Dictionaries map to QVariantMap,
// arrays to QVariantList, strings to QString, integers to qint64, reals to
// double, booleans to bool, data to QByteArray and dates to QDateTime.
class PropertyList {
public:
    // XML or binary; a missing, unreadable or non-dictionary file gives an empty map.
    static QVariantMap read(const QString &path);
    // Writes the whole dictionary in XML form, atomically: either the new
    // file is complete or the old one is left untouched.
    static bool write(const QString &path, const QVariantMap &dictionary);
};

} // namespace kit
