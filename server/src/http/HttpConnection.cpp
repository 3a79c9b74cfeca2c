/*
 * Reads requests from one socket, lets the responder answer them and writes the replies. serve()
 * drives the loop: readRequest() takes the head and then the body out of m_buffer, and
 * writeReply() returns whether the connection may carry another request. Bytes received beyond one
 * request stay in m_buffer for the next, so each reader must remove exactly what it has consumed.
 * A bad head or a lost peer ends the connection without a reply, while an oversized body or a
 * malformed length is answered through refuse() first.
 */
#include "http/HttpConnection.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>

namespace {

// Bounds the request head, and separately the trailers of a chunked body.
constexpr qsizetype maxHeadSize = 256 * 1024;
constexpr qsizetype maxChunkLineSize = 1024; // a size and its extensions
// How long, and for how many bytes, a refused request's body is still drained.
constexpr std::chrono::milliseconds lingerTime { 1000 };
constexpr qint64 maxLingerBytes = 16 * 1024 * 1024;

// Ignores case, so a scripted "content-length" also keeps writeReply() from adding its own.
bool hasHeader(const HttpHeaderList &headers, const char *name)
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// An absolute-form target ("http://host:port/path", as sent to a proxy) is
// reduced to its path, so routes match whichever way the client addressed us.
QByteArray originForm(const QByteArray &target)
{
    const qsizetype scheme = target.indexOf("://");
    if (scheme < 0 || target.startsWith('/'))
        return target;
    const qsizetype slash = target.indexOf('/', scheme + 3);
    return slash < 0 ? QByteArrayLiteral("/") : target.mid(slash);
}

} // namespace

HttpConnection::HttpConnection(int socket, Responder responder, Pause pause, BodyLimit bodyLimit)
    : m_socket(socket)
    , m_responder(std::move(responder))
    , m_pause(std::move(pause))
    , m_bodyLimit(std::move(bodyLimit))
{
}

void HttpConnection::serve()
{
    for (;;) {
        RecordedRequest request;
        switch (readRequest(request)) {
        case Read::Request:
            break;
        case Read::Closed:
            return;
        case Read::BodyTooLarge:
            // The head is already parsed here, so the refusal can still follow the request's
            // method and version. The unread body makes it impossible to find a next request,
            // hence the return.
            refuse(request, m_bodyLimit.refusal);
            return;
        case Read::Malformed:
            refuse(request, ScriptedReply::withBody(400, "malformed request body\n"));
            return;
        }
        const ScriptedReply reply = m_responder(request);
        if (!writeReply(request, reply))
            return;
    }
}

void HttpConnection::refuse(const RecordedRequest &request, const ScriptedReply &reply)
{
    writeReply(request, reply, true);
    // The peer may still be sending the body. Closing with unread bytes would
    // reset the connection, and a reset can destroy the refusal before the
    // peer reads it; so say we are done, then drop what still comes, for a
    // bounded time and amount, until the peer closes too.
    ::shutdown(m_socket, SHUT_WR);
    // One deadline for the whole drain: a peer that trickles bytes cannot extend it, since each
    // round waits just for the time left.
    const auto deadline = std::chrono::steady_clock::now() + lingerTime;
    qint64 dropped = 0;
    char chunk[16384];
    while (dropped < maxLingerBytes) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        pollfd ready { m_socket, POLLIN, 0 };
        const int polled = ::poll(&ready, 1, int(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return;
        const ssize_t got = ::recv(m_socket, chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        dropped += got;
    }
}

// Blocks until at least one more byte is in m_buffer; false means the peer closed or the socket
// failed. Callers loop, because one call may bring any part of what they wait for.
bool HttpConnection::fill()
{
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::recv(m_socket, chunk, sizeof chunk, 0);
        if (got > 0) {
            m_buffer.append(chunk, got);
            return true;
        }
        if (got < 0 && errno == EINTR)
            continue;
        return false;
    }
}

bool HttpConnection::send(const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // The kernel may take just part of the bytes, so the loop continues from `sent`.
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE, which
        // would by default end the process.
        const ssize_t put = ::send(m_socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        sent += put;
    }
    return true;
}

HttpConnection::Read HttpConnection::readRequest(RecordedRequest &request)
{
    // Blank lines before a request line are allowed (RFC 9112, 2.2).
    qsizetype end = -1;
    for (;;) {
        while (m_buffer.startsWith("\r\n"))
            m_buffer.remove(0, 2);
        end = m_buffer.indexOf("\r\n\r\n");
        if (end >= 0)
            break;
        // The size is tested before each read, so a peer that never sends the blank line cannot
        // grow the buffer past the limit by more than one read.
        if (m_buffer.size() > maxHeadSize || !fill())
            return Read::Closed;
    }
    const QByteArray head = m_buffer.left(end);
    // Takes the blank line along with the head, so the buffer now begins with the body.
    m_buffer.remove(0, end + 4);

    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    // Splitting keeps empty parts, so a doubled space yields four parts and is turned down as
    // well.
    if (requestLine.size() != 3)
        return Read::Closed;
    request.method = requestLine[0];
    request.target = requestLine[1];
    request.version = requestLine[2];
    const QByteArray origin = originForm(request.target);
    // "/a?x=1" becomes path "/a" and query "x=1"; without a question mark the query is empty.
    const qsizetype question = origin.indexOf('?');
    request.path = question < 0 ? origin : origin.left(question);
    request.query = question < 0 ? QByteArray() : origin.mid(question + 1);

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        const qsizetype colon = line.indexOf(':');
        // Turns down a line without a colon and one with an empty name.
        if (colon <= 0)
            return Read::Closed;
        request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    const Read body = readBody(request);
    if (body != Read::Request)
        return body;
    if (request.header("Content-Type").toLower().startsWith("application/x-www-form-urlencoded"))
        request.form = RecordedRequest::decodeForm(request.body);
    return Read::Request;
}

// Waits until the buffer holds a CRLF within maxLength bytes; false when the
// peer closed first or the line is longer.
bool HttpConnection::readLine(qsizetype maxLength, qsizetype &lineEnd)
{
    while ((lineEnd = m_buffer.indexOf("\r\n")) < 0) {
        if (m_buffer.size() > maxLength || !fill())
            return false;
    }
    return lineEnd <= maxLength;
}

HttpConnection::Read HttpConnection::readBody(RecordedRequest &request)
{
    if (request.header("Transfer-Encoding").toLower().contains("chunked"))
        return readChunkedBody(request);
    const QByteArray announced = request.header("Content-Length");
    if (announced.isEmpty())
        return Read::Request;
    // A length that is not a plain number would leave the body to be read as
    // the next request.
    bool ok = false;
    const qsizetype length = announced.toLongLong(&ok);
    if (!ok || length < 0)
        return Read::Malformed;
    // Tested before the body is waited for, so the announcement alone is enough to refuse it.
    if (length > m_bodyLimit.maxBytes)
        return Read::BodyTooLarge;
    while (m_buffer.size() < length) {
        if (!fill())
            return Read::Closed;
    }
    request.body = m_buffer.left(length);
    m_buffer.remove(0, length);
    return Read::Request;
}

HttpConnection::Read HttpConnection::readChunkedBody(RecordedRequest &request)
{
    for (;;) {
        qsizetype lineEnd = -1;
        if (!readLine(maxChunkLineSize, lineEnd))
            return Read::Closed;
        bool ok = false;
        // The size is hexadecimal and may be followed by extensions: "1a;name=x" means 26 bytes.
        const qsizetype size = m_buffer.left(lineEnd).split(';').first().trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0)
            return Read::Malformed;
        // Refused on the announcement, before a byte of the chunk is read.
        if (size > m_bodyLimit.maxBytes - request.body.size())
            return Read::BodyTooLarge;
        m_buffer.remove(0, lineEnd + 2);
        if (size == 0) {
            // Trailers end with an empty line.
            qsizetype trailers = 0;
            for (;;) {
                // All trailer lines share one allowance, which shrinks by each line read. Their
                // contents are dropped.
                if (!readLine(maxHeadSize - trailers, lineEnd))
                    return Read::Closed;
                m_buffer.remove(0, lineEnd + 2);
                if (lineEnd == 0)
                    return Read::Request;
                trailers += lineEnd + 2;
            }
        }
        // The two extra bytes are the CRLF that closes the chunk's data; it is removed below but
        // not added to the body.
        while (m_buffer.size() < size + 2) {
            if (!fill())
                return Read::Closed;
        }
        request.body.append(m_buffer.left(size));
        m_buffer.remove(0, size + 2);
    }
}

bool HttpConnection::writeReply(const RecordedRequest &request, const ScriptedReply &reply, bool closeAfterwards)
{
    // The delay comes before the drop, so a scripted reply can wait first and then close without a
    // byte. A pause cut short by a stopping server ends the connection.
    if (reply.delayMs > 0 && !m_pause(reply.delayMs))
        return false;
    if (reply.drop == ScriptedReply::Drop::BeforeReply)
        return false;

    QByteArray body = reply.encodedBody();
    // Gives an empty body something to be cut: 64 bytes are announced and 32 sent.
    if (reply.drop == ScriptedReply::Drop::MidBody && body.isEmpty())
        body = QByteArray(64, 'x');
    const bool chunked = reply.transfer == ScriptedReply::Transfer::Chunked;
    // HTTP/1.1 connections stay open unless the client says "close"; HTTP/1.0 ones close unless it
    // says "keep-alive".
    const bool clientCloses = request.header("Connection").toLower() == "close"
        || (request.version == "HTTP/1.0" && request.header("Connection").toLower() != "keep-alive");
    const bool closeAfter = closeAfterwards || clientCloses || reply.drop != ScriptedReply::Drop::None
        || reply.transfer == ScriptedReply::Transfer::UntilClose;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + ScriptedReply::reasonPhrase(reply.status) + "\r\n";
    for (const auto &[name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    // A header set by the script wins over the generated one, here and for the length and
    // connection below, even if it does not match the body.
    if (reply.encoding != ScriptedReply::Encoding::Identity && !hasHeader(reply.headers, "Content-Encoding"))
        head += reply.encoding == ScriptedReply::Encoding::Gzip ? "Content-Encoding: gzip\r\n" : "Content-Encoding: deflate\r\n";
    if (chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (reply.transfer == ScriptedReply::Transfer::ContentLength && !hasHeader(reply.headers, "Content-Length"))
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (closeAfter && !hasHeader(reply.headers, "Connection"))
        head += "Connection: close\r\n";
    head += "\r\n";
    if (!send(head))
        return false;

    // These replies end with their head by definition; body bytes after it would be taken for the
    // start of the next reply.
    const bool bodiless = request.method == "HEAD" || reply.status == 204 || reply.status == 304;
    if (bodiless)
        return !closeAfter;
    // Cut after the head went out, so a generated length still names the full size: 100 bytes
    // announced, 50 sent.
    if (reply.drop == ScriptedReply::Drop::MidBody)
        body.truncate(body.size() / 2);

    if (chunked) {
        // At least 1, or the loop would never advance. Ten bytes in pieces of 4 go out as 4, 4 and
        // 2.
        const qsizetype piece = qMax(1, reply.chunkSize);
        for (qsizetype at = 0; at < body.size(); at += piece) {
            const QByteArray part = body.mid(at, piece);
            if (!send(QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n"))
                return false;
        }
        // The zero-size chunk marks a complete body, so a dropped reply leaves it out and the peer
        // can tell it was cut.
        if (reply.drop == ScriptedReply::Drop::None && !send("0\r\n\r\n"))
            return false;
    } else if (!send(body)) {
        return false;
    }
    return !closeAfter;
}
