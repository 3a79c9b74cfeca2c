#pragma once
#include <QString>

namespace kit {

// The one edit that turns a text into another: length UTF-16 units at start
// replaced by replacement. Text fields and views ask their delegates about
// the edit the user just made in these terms.
struct TextChange {
    int start { 0 };
    int length { 0 };
    QString replacement;

    static TextChange between(const QString &before, const QString &after);
};

} // namespace kit
