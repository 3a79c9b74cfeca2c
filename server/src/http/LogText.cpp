/*
 * Rewrites text one UTF-16 unit at a time so that no raw control character is left, and doubles
 * each backslash so that an escape made here can be told from the same characters sent literally.
 */
#include "http/LogText.h"

namespace LogText {

QString escaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\')
            result += QStringLiteral("\\\\");
        else if (u == '\n')
            result += QStringLiteral("\\n");
        else if (u == '\r')
            result += QStringLiteral("\\r");
        else if (u == '\t')
            result += QStringLiteral("\\t");
        // C0 and C1 controls, DEL, and the Unicode line and paragraph separators.
        else if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0x2028 || u == 0x2029)
            result += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

QString escaped(const QByteArray &bytes)
{
    return escaped(QString::fromUtf8(bytes));
}

} // namespace LogText
