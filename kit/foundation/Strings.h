#pragma once

#include <QString>
#include <QStringList>

namespace kit {

// Localised texts by key from the app's default strings table: Qt's ID-based
// translations (qtTrId), compiled from .ts sources. Every .qm file found under
// ":/translations" is loaded at first use; a key without a text gives the key.
class Strings {
public:
    static QString localized(const QString &key);
    // The localised text used as a format: %1, %2… are replaced by the
    // arguments in one pass (an argument's own "%1" is left alone).
    static QString localizedFormat(const QString &key, const QStringList &arguments);
    // Loads one more table (a .qm file), e.g. one a test made. True when loaded.
    static bool loadTable(const QString &qmPath);
    static QString format(const QString &format, const QStringList &arguments);
};

} // namespace kit
