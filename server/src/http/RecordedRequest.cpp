/*
 * Looks names up by scanning the lists in the order sent, so the first of several duplicates wins.
 * Header names match in any case, form field names only exactly.
 */
#include "http/RecordedRequest.h"

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Tells a header sent with an empty value from an absent one, which header() cannot.
bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QList<QByteArray> RecordedRequest::headerNames() const
{
    QList<QByteArray> names;
    names.reserve(headers.size());
    for (const auto &entry : headers)
        names.append(entry.first);
    return names;
}

QString RecordedRequest::formValue(const QString &name) const
{
    for (const auto &[key, value] : form) {
        if (key == name)
            return value;
    }
    return {};
}

bool RecordedRequest::hasFormField(const QString &name) const
{
    for (const auto &entry : form) {
        if (entry.first == name)
            return true;
    }
    return false;
}

HttpFormFields RecordedRequest::queryItems() const
{
    return decodeForm(query);
}

// Splits before it decodes, so an encoded separator stays data: a=1%262 gives the value 1&2.
HttpFormFields RecordedRequest::decodeForm(const QByteArray &encoded)
{
    const auto decode = [](QByteArray piece) {
        // Blanks first, then percent codes; the other way round a plus sent as %2B would become a
        // blank.
        piece.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(piece));
    };
    HttpFormFields fields;
    for (const QByteArray &piece : encoded.split('&')) {
        if (piece.isEmpty())
            continue;
        // Only the first equals sign divides: a=b=c gives a and b=c, and a piece without one gets
        // a null value.
        const qsizetype equals = piece.indexOf('=');
        if (equals < 0)
            fields.append({decode(piece), QString()});
        else
            fields.append({decode(piece.left(equals)), decode(piece.mid(equals + 1))});
    }
    return fields;
}
