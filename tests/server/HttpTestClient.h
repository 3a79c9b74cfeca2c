#pragma once

#include "http/RecordedRequest.h"

#include <QByteArray>

// One HTTP exchange over a fresh loopback connection, read until the server
// closes it, so tests see the reply exactly as it went over the wire.
struct HttpTestReply
{
    bool received = false;   // a status line arrived at all
    bool complete = false;   // the body arrived whole (its length, or the last chunk)
    int status = 0;
    HttpHeaderList headers;
    QByteArray body;         // chunks joined, still compressed when the server compressed it

    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

namespace HttpTestClient {
HttpTestReply send(quint16 port, const QByteArray &method, const QByteArray &target, const QByteArray &body = {});
// Sends the bytes as they are and reads the reply until the server closes.
HttpTestReply exchange(quint16 port, const QByteArray &bytes);
// A POST of a form body to the data server's address.
HttpTestReply post(quint16 port, const QByteArray &body);
}
