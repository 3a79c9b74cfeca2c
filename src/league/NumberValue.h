#pragma once
// How the league's records read numbers out of reply values that may be
// numbers or texts.
#include <QString>
#include <QVariant>
#include <optional>

class NumberValue {
public:
    // The integer value of a text: leading white space skipped, an optional
    // sign, then decimal digits up to the first other character; no digits
    // give 0, and a value beyond the int range is held at its end ("01" is 1,
    // "12abc" is 12, "abc" is 0).
    static int intValue(const QString &text);
    static qint64 longLongValue(const QString &text);

    // A number, or a text by its integer value; a missing value reads as 0.
    // False for a value of another kind (a list or an object).
    static bool readInt(const QVariant &value, int &out);
    // Whole seconds since 1970, 64 bits wide: a number, or a text with
    // digits. A missing value, or a text without digits, gives no time.
    // False for a value of another kind.
    static bool readSeconds(const QVariant &value, std::optional<qint64> &out);
};
