#include "kit/foundation/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QHash>
#include <QJsonValue>
#include <QStringDecoder>

#include <cmath>
#include <limits>

namespace kit {

namespace {

// {"a":null,"b":[1,null,2]} becomes a map with only b, holding [1, 2], so list positions can shift
// against the source. An object whose members are all null becomes an empty map, not an invalid
// value.
QVariant convert(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        QVariantMap map;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.value().isNull() && !it.value().isUndefined())
                map.insert(it.key(), convert(it.value()));
        }
        return map;
    }
    case QJsonValue::Array: {
        QVariantList list;
        const QJsonArray array = value.toArray();
        for (const QJsonValue &element : array) {
            if (!element.isNull() && !element.isUndefined())
                list.append(convert(element));
        }
        return list;
    }
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::Double:
        // Integers stay integers (qlonglong); anything else is a double.
        return value.toVariant();
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

// Reads strict JSON straight into the values parse() gives, without the
// document QJsonDocument builds first (several times the body's size, held
// beside the values until they are all made), and with one QString per
// distinct key (and short text) for the whole reply, so that a list of a
// thousand objects keeps each of its keys once. Whatever it does not take
// (an error, or anything it is not sure to read as QJsonDocument does: raw
// control characters, a lone surrogate, a number past double, deep nesting)
// makes it give up, and the body is read again through QJsonDocument.
class DirectReader {
public:
    explicit DirectReader(const QByteArray &bytes) : m_at(bytes.constData()), m_end(bytes.constData() + bytes.size()) { }

    bool read(QVariant &out)
    {
        skipSpace();
        if (!value(out, 0))
            return false;
        skipSpace();
        return m_at == m_end;
    }

private:
    // Well within QJsonDocument's own limit.
    static constexpr int maximumDepth = 256;
    // Texts up to this many bytes are shared.
    static constexpr qsizetype shortText = 8;

    void skipSpace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\t' || *m_at == '\n' || *m_at == '\r'))
            ++m_at;
    }

    bool take(char c)
    {
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }

    bool literal(QLatin1StringView word)
    {
        if (m_end - m_at < word.size() || QLatin1StringView(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    // A null leaves out invalid, for the container to leave out.
    bool value(QVariant &out, int depth)
    {
        if (m_at == m_end || depth > maximumDepth)
            return false;
        switch (*m_at) {
        case '{':
            return object(out, depth + 1);
        case '[':
            return array(out, depth + 1);
        case '"': {
            QString text;
            if (!shared(text, shortText))
                return false;
            out = text;
            return true;
        }
        case 't':
            out = 1;
            return literal(QLatin1StringView("true"));
        case 'f':
            out = 0;
            return literal(QLatin1StringView("false"));
        case 'n':
            out = QVariant();
            return literal(QLatin1StringView("null"));
        default:
            return number(out);
        }
    }

    bool object(QVariant &out, int depth)
    {
        ++m_at;
        QVariantMap map;
        skipSpace();
        if (!take('}')) {
            do {
                skipSpace();
                QString name;
                if (!shared(name, std::numeric_limits<qsizetype>::max()))
                    return false;
                skipSpace();
                if (!take(':'))
                    return false;
                skipSpace();
                QVariant member;
                if (!value(member, depth))
                    return false;
                if (member.isValid())
                    map.insert(name, member);
                skipSpace();
            } while (take(','));
            if (!take('}'))
                return false;
        }
        out = map;
        return true;
    }

    bool array(QVariant &out, int depth)
    {
        ++m_at;
        QVariantList list;
        skipSpace();
        if (!take(']')) {
            do {
                skipSpace();
                QVariant element;
                if (!value(element, depth))
                    return false;
                if (element.isValid())
                    list.append(element);
                skipSpace();
            } while (take(','));
            if (!take(']'))
                return false;
        }
        out = list;
        return true;
    }

    // A key without escapes, and a short text without them ("", "0", "GK"),
    // is made once and shared by every object that has it.
    bool shared(QString &out, qsizetype longest)
    {
        if (m_at == m_end || *m_at != '"')
            return false;
        const char *start = m_at + 1;
        const char *close = start;
        while (close != m_end && close - start <= longest && *close != '"' && *close != '\\')
            ++close;
        if (close == m_end || *close != '"')
            return string(out);
        const QByteArrayView raw(start, close - start);
        const auto known = m_texts.constFind(raw);
        if (known != m_texts.constEnd()) {
            out = *known;
            m_at = close + 1;
            return true;
        }
        if (!string(out))
            return false;
        m_texts.insert(raw, out);
        return true;
    }

    // A text without escapes is made in one piece, at its own size.
    bool string(QString &out)
    {
        if (!take('"'))
            return false;
        for (bool first = true;; first = false) {
            const char *start = m_at;
            bool ascii = true;
            while (m_at != m_end && *m_at != '"' && *m_at != '\\') {
                const uchar c = uchar(*m_at);
                if (c < 0x20)
                    return false;
                ascii = ascii && c < 0x80;
                ++m_at;
            }
            if (m_at == m_end)
                return false;
            QString piece;
            if (!decode(QByteArrayView(start, m_at - start), ascii, piece))
                return false;
            if (first)
                out = piece;
            else
                out += piece;
            if (*m_at++ == '"')
                return true;
            if (!escape(out))
                return false;
        }
    }

    static bool decode(QByteArrayView bytes, bool ascii, QString &out)
    {
        if (ascii) {
            out = QString::fromLatin1(bytes);
            return true;
        }
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        out = decoder.decode(bytes);
        return !decoder.hasError();
    }

    bool escape(QString &out)
    {
        if (m_at == m_end)
            return false;
        const char c = *m_at++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += QLatin1Char(c);
            return true;
        case 'b':
            out += QLatin1Char('\b');
            return true;
        case 'f':
            out += QLatin1Char('\f');
            return true;
        case 'n':
            out += QLatin1Char('\n');
            return true;
        case 'r':
            out += QLatin1Char('\r');
            return true;
        case 't':
            out += QLatin1Char('\t');
            return true;
        case 'u': {
            char16_t unit = 0;
            if (!hex(unit) || QChar::isLowSurrogate(unit))
                return false;
            out += QChar(unit);
            if (!QChar::isHighSurrogate(unit))
                return true;
            char16_t low = 0;
            if (!literal(QLatin1StringView("\\u")) || !hex(low) || !QChar::isLowSurrogate(low))
                return false;
            out += QChar(low);
            return true;
        }
        default:
            return false;
        }
    }

    bool hex(char16_t &unit)
    {
        if (m_end - m_at < 4)
            return false;
        bool ok = false;
        unit = char16_t(QByteArrayView(m_at, 4).toUShort(&ok, 16));
        for (int i = 0; i < 4; ++i)
            ok = ok && std::isxdigit(uchar(m_at[i]));
        m_at += 4;
        return ok;
    }

    // Integers that fit in 64 bits stay integers (qlonglong), the rest are
    // doubles.
    bool number(QVariant &out)
    {
        const char *start = m_at;
        const auto digits = [this] {
            const char *first = m_at;
            while (m_at != m_end && *m_at >= '0' && *m_at <= '9')
                ++m_at;
            return m_at != first;
        };
        take('-');
        if (take('0')) {
            if (m_at != m_end && *m_at >= '0' && *m_at <= '9')
                return false;
        } else if (!digits()) {
            return false;
        }
        bool integer = true;
        if (take('.')) {
            integer = false;
            if (!digits())
                return false;
        }
        if (take('e') || take('E')) {
            integer = false;
            if (!take('+'))
                take('-');
            if (!digits())
                return false;
        }
        const QByteArrayView text(start, m_at - start);
        bool ok = false;
        if (integer) {
            const qlonglong whole = text.toLongLong(&ok);
            if (ok) {
                out = whole;
                return true;
            }
        }
        const double real = text.toDouble(&ok);
        if (!ok || !std::isfinite(real))
            return false;
        // As QJsonValue keeps it: a whole number in the 64-bit range (1e3,
        // 4.0, -0.0) is an integer.
        if (real == std::trunc(real) && real >= -9223372036854775808.0 && real < 9223372036854775808.0)
            out = qlonglong(real);
        else
            out = real;
        return true;
    }

    const char *m_at;
    const char *m_end;
    QHash<QByteArrayView, QString> m_texts;
};

void setError(QString *errorDescription, const QString &text)
{
    if (errorDescription)
        *errorDescription = text;
}

} // namespace

QVariant Json::parse(const QByteArray &bytes, QString *errorDescription)
{
    // Read in place: the reader skips the white space around the value
    // itself, so the body is not copied to trim it.
    {
        QVariant direct;
        if (DirectReader(bytes).read(direct)) {
            if (!direct.isValid())
                setError(errorDescription, QStringLiteral("No JSON value: the body is null"));
            return direct;
        }
    }
    const QByteArray trimmed = bytes.trimmed();
    if (trimmed.isEmpty()) {
        setError(errorDescription, QStringLiteral("No JSON: the body is empty"));
        return {};
    }
    QJsonParseError error;
    QJsonDocument document;
    const bool container = trimmed.startsWith('{') || trimmed.startsWith('[');
    if (container) {
        document = QJsonDocument::fromJson(trimmed, &error);
    } else {
        // A bare text or number: read it as the only element of a list.
        document = QJsonDocument::fromJson('[' + trimmed + ']', &error);
        if (error.error != QJsonParseError::NoError)
            error.offset = std::max(0, error.offset - 1);
    }
    if (error.error == QJsonParseError::NoError && !container && document.array().size() != 1) {
        error.error = QJsonParseError::GarbageAtEnd;
        error.offset = 0;
    }
    if (error.error != QJsonParseError::NoError) {
        setError(errorDescription, QStringLiteral("Invalid JSON at offset %1: %2").arg(error.offset).arg(error.errorString()));
        return {};
    }
    QVariant result;
    if (document.isObject())
        result = convert(document.object());
    else if (container)
        result = convert(document.array());
    else
        result = convert(document.array().first());
    if (!result.isValid())
        setError(errorDescription, QStringLiteral("No JSON value: the body is null"));
    return result;
}

} // namespace kit
