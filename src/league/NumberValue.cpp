/*
 * Turns loosely typed reply values into integers: texts go through one digit scanner, numbers
 * through one converter, and the result is then held to the int range or kept at 64 bits. When a
 * read returns false, the caller's output is left untouched.
 */
#include "league/NumberValue.h"

#include "model/VMFieldTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Leading white space, a sign and the digits after it; nothing when there
// are no digits. Saturates at the ends of the 64-bit range.
std::optional<qint64> leadingInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    const qsizetype firstDigit = i;
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    qint64 magnitude = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        const int digit = text.at(i).unicode() - '0';
        // Tested before multiplying, because signed overflow is undefined. After
        // 922337203685477580 a 7 still fits and gives the maximum, while an 8 lowers the bound to
        // 922337203685477579 and saturates; further digits keep it there.
        magnitude = magnitude > (max - digit) / 10 ? max : magnitude * 10 + digit;
    }
    // Separates "abc" or a lone "-" from a real "0", which readSeconds needs to tell no time from
    // second 0.
    if (i == firstDigit)
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}

qint64 clampedToInt(qint64 value)
{
    // Must run before the cast to int, which would not keep the value: 3000000000 becomes
    // 2147483647.
    return std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// Numbers (JSON integers and reals, true and false) as 64-bit integers;
// false for a value that is no number.
bool numberAsLongLong(const QVariant &value, qint64 &out)
{
    double number = 0;
    // NaN and infinity are refused because converting them to an integer is undefined.
    if (value.typeId() == QMetaType::QString || !VMFields::toDouble(value, number) || !std::isfinite(number))
        return false;
    // A 64-bit integer is taken directly, since a double is exact only up to 2^53. Other numbers
    // are clamped inside the 64-bit range so that the cast is defined, and lose their fraction:
    // 2.9 gives 2, -2.9 gives -2.
    if (value.typeId() == QMetaType::LongLong)
        out = value.toLongLong();
    else
        out = qint64(std::clamp(number, -9.2e18, 9.2e18));
    return true;
}

} // namespace

int NumberValue::intValue(const QString &text)
{
    return int(clampedToInt(longLongValue(text)));
}

qint64 NumberValue::longLongValue(const QString &text)
{
    return leadingInteger(text).value_or(0);
}

bool NumberValue::readInt(const QVariant &value, int &out)
{
    qint64 number = 0;
    if (!value.isValid())
        out = 0;
    else if (value.typeId() == QMetaType::QString)
        out = intValue(value.toString());
    else if (numberAsLongLong(value, number))
        out = int(clampedToInt(number));
    else
        return false;
    return true;
}

bool NumberValue::readSeconds(const QVariant &value, std::optional<qint64> &out)
{
    qint64 number = 0;
    if (!value.isValid())
        out.reset();
    else if (value.typeId() == QMetaType::QString)
        out = leadingInteger(value.toString());
    else if (numberAsLongLong(value, number))
        out = number;
    else
        return false;
    return true;
}
