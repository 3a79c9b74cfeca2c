/*
 * Escapes text byte by byte in its UTF-8 form, either as a single value or as a whole address
 * whose structure must survive. Running address() on its own result changes nothing, because what
 * it writes consists of bytes it keeps.
 */
#include "kit/foundation/PercentEncoding.h"

#include <QByteArray>
#include <QUrl>

namespace kit {

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
}

} // namespace

QString PercentEncoding::formValue(const QString &value)
{
    // QUrl's default keeps exactly the unreserved set.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString PercentEncoding::address(const QString &address)
{
    static const QByteArray structure = QByteArrayLiteral(":/?#[]@!$&'()*+,;=");
    const QByteArray utf8 = address.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        if (isUnreserved(c) || structure.contains(c)) {
            out.append(c);
        } else if (c == '%' && i + 2 < utf8.size() && isHexDigit(utf8.at(i + 1)) && isHexDigit(utf8.at(i + 2))) {
            // A '%' stays only before two hex digits: "a%20b" is kept, while "5%" becomes "5%25".
            out.append(c);
        } else {
            out.append('%');
            // The cast keeps bytes from 0x80 up from turning negative where char is signed: "é"
            // gives "%C3%A9". The padding makes a tab "%09" rather than "%9".
            out.append(QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0').toUpper());
        }
    }
    return QString::fromLatin1(out);
}

} // namespace kit
