/*
 * Writes HTTP/1.1 requests by hand, sends them over a blocking socket and takes the raw reply
 * apart. post() goes through send(), which adds the headers and passes the bytes to exchange(); a
 * test that needs an unusual request calls exchange() itself. Reading stops when the server
 * closes, so send() asks for that with "Connection: close".
 */
#include "HttpTestClient.h"

#include "KaldoServer.h"

#include <QTcpSocket>

// Returns the first match. An absent header and an empty one both give an empty array; hasHeader()
// tells them apart.
QByteArray HttpTestReply::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool HttpTestReply::hasHeader(const QByteArray &name) const
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

HttpTestReply HttpTestClient::send(quint16 port, const QByteArray &method, const QByteArray &target, const QByteArray &body)
{
    QByteArray request = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    // A POST gets its length even when the body is empty, so the server knows that nothing
    // follows.
    if (!body.isEmpty() || method == "POST")
        request += "Content-Type: application/x-www-form-urlencoded; charset=UTF-8\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    return exchange(port, request + "\r\n" + body);
}

HttpTestReply HttpTestClient::exchange(quint16 port, const QByteArray &bytes)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    HttpTestReply reply;
    if (!socket.waitForConnected(3000))
        return reply;
    socket.write(bytes);
    QByteArray raw;
    // The wait ends on a close or after 5 seconds of silence, so a reply held back longer is lost.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        raw += socket.readAll();
    // Picks up bytes that arrived together with the close.
    raw += socket.readAll();

    const qsizetype headEnd = raw.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return reply;
    const QList<QByteArray> lines = raw.left(headEnd).split('\n');
    reply.received = lines.first().startsWith("HTTP/1.1 ");
    // In "HTTP/1.1 200 OK" the code starts at index 9 and is three digits long.
    reply.status = lines.first().mid(9, 3).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        reply.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    QByteArray rest = raw.mid(headEnd + 4);
    if (reply.header("Transfer-Encoding") == "chunked") {
        for (;;) {
            const qsizetype lineEnd = rest.indexOf("\r\n");
            bool ok = false;
            const qsizetype size = lineEnd < 0 ? -1 : rest.left(lineEnd).toLongLong(&ok, 16);
            // Chunk sizes are hexadecimal. For "5\r\nhello\r\n" lineEnd is 1 and 1 + 2 + 5 + 2 =
            // 10 bytes must be there. A missing or broken chunk ends the loop with complete still
            // false.
            if (!ok || rest.size() < lineEnd + 2 + size + 2)
                break;
            if (size == 0) {
                reply.complete = true;
                break;
            }
            reply.body += rest.mid(lineEnd + 2, size);
            rest.remove(0, lineEnd + 2 + size + 2);
        }
    } else {
        reply.body = rest;
        // Without a length the close itself marks the end of the body.
        reply.complete = !reply.hasHeader("Content-Length") || rest.size() == reply.header("Content-Length").toLongLong();
    }
    return reply;
}

HttpTestReply HttpTestClient::post(quint16 port, const QByteArray &body)
{
    return send(port, "POST", KaldoServer::dataPath, body);
}
