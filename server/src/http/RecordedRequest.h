#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

using HttpHeaderList = QList<QPair<QByteArray, QByteArray>>;
using HttpFormFields = QList<QPair<QString, QString>>;

// One request as the server received it: the bytes of the request line and
// the headers exactly as sent, in the order sent, so tests can assert on what
// went over the wire.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;  // the request-target of the request line, untouched
    QByteArray path;    // percent-encoded as sent, without the query
    QByteArray query;   // percent-encoded as sent, without the '?'
    QByteArray version; // "HTTP/1.1"
    HttpHeaderList headers;
    QByteArray body;     // after undoing a chunked transfer
    HttpFormFields form; // fields of an application/x-www-form-urlencoded body, decoded, in order

    // The first header of that name (case-insensitive); empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    QList<QByteArray> headerNames() const;
    QString formValue(const QString &name) const;
    bool hasFormField(const QString &name) const;
    HttpFormFields queryItems() const;

    // Splits "a=1&b=%20x" into decoded pairs ('+' is a blank); empty pieces are skipped.
    static HttpFormFields decodeForm(const QByteArray &encoded);
};
