/*
 * Splits a form body at "&" and "=" while it is still encoded, then decodes each side, so an
 * escaped "%26" or "%3D" stays part of its text. The first fault ends the parse with a reason.
 * Lookups walk the pairs in the order they came.
 */
#include "FormBody.h"

#include <QStringDecoder>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Collects raw bytes first and decodes them as UTF-8 in one go, because one character can span
// several escapes: "%C3%A4" is the two bytes of a single letter.
std::optional<QString> decodePart(const QByteArray &part, QString *error)
{
    QByteArray bytes;
    bytes.reserve(part.size());
    for (qsizetype i = 0; i < part.size(); ++i) {
        const char c = part.at(i);
        if (c == '+') {
            bytes.append(' ');
        } else if (c == '%') {
            // The bounds checks turn an escape cut off by the end, such as "%4", into -1 and so
            // into an error.
            const int h = i + 1 < part.size() ? hexValue(part.at(i + 1)) : -1;
            const int l = i + 2 < part.size() ? hexValue(part.at(i + 2)) : -1;
            if (h < 0 || l < 0) {
                *error = QStringLiteral("an escape that is not %XX");
                return std::nullopt;
            }
            // "%4A" gives 4 * 16 + 10 = 74, the letter J.
            bytes.append(char(h * 16 + l));
            i += 2;
        } else if (uchar(c) < 0x20 || uchar(c) >= 0x7f) {
            *error = QStringLiteral("a raw byte 0x%1 outside a form's characters").arg(uchar(c), 2, 16, QLatin1Char('0'));
            return std::nullopt;
        } else {
            bytes.append(c);
        }
    }
    // Stateless makes a sequence cut off at the end an error instead of holding it for a next
    // call. hasError() has meaning only after the text has been decoded.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        *error = QStringLiteral("text that is not UTF-8");
        return std::nullopt;
    }
    return text;
}

} // namespace

std::optional<FormBody> FormBody::parse(const QByteArray &body, QString *error)
{
    QList<QPair<QString, QString>> pairs;
    for (const QByteArray &part : body.split('&')) {
        if (part.isEmpty())
            continue;
        const qsizetype equals = part.indexOf('=');
        // Catches both a missing "=" (-1) and an empty name (0). "a=" passes with an empty value,
        // and "a=b=c" gives "b=c", as only the first "=" splits.
        if (equals <= 0) {
            *error = QStringLiteral("a pair without a name and \"=\"");
            return std::nullopt;
        }
        const std::optional<QString> key = decodePart(part.left(equals), error);
        const std::optional<QString> value = key ? decodePart(part.mid(equals + 1), error) : std::nullopt;
        if (!key || !value)
            return std::nullopt;
        pairs.append(qMakePair(*key, *value));
    }
    if (pairs.isEmpty()) {
        *error = QStringLiteral("no pairs at all");
        return std::nullopt;
    }
    return FormBody(pairs);
}

bool FormBody::contains(const QString &key) const
{
    for (const auto &pair : m_pairs) {
        if (pair.first == key)
            return true;
    }
    return false;
}

// A missing key and an empty value both give an empty text; contains() tells them apart.
QString FormBody::value(const QString &key) const
{
    for (const auto &pair : m_pairs) {
        if (pair.first == key)
            return pair.second;
    }
    return {};
}
