#include "http/HttpExchange.h"

#include "http/LogText.h"
#include "http/ReadDeadlines.h"
#include "http/ScriptedHttpServer.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cctype>

#include <microhttpd.h>

#include <memory>

#include <sys/socket.h>

Q_DECLARE_LOGGING_CATEGORY(lcHttp)

namespace {

// How much of a refused body is still read (and dropped) before the connection is cut.
constexpr qint64 maxDiscardedBytes = 16 * 1024 * 1024;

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

MHD_Result collectHeader(void *cls, MHD_ValueKind, const char *key, const char *value)
{
    static_cast<HttpHeaderList *>(cls)->append({ QByteArray(key), QByteArray(value ? value : "") });
    return MHD_YES;
}

bool hasHeader(const HttpHeaderList &headers, const char *name)
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A body handed to the library piece by piece: in chunks of the scripted
// size, or up to its middle and then failing, which makes the library close
// the connection there.
struct BodyStream {
    QByteArray body;
    qsizetype piece;
    qsizetype end;  // where the stream stops
    bool failAtEnd; // the reply is cut there, not finished

    static ssize_t read(void *cls, uint64_t pos, char *buffer, size_t max)
    {
        const auto *stream = static_cast<const BodyStream *>(cls);
        if (qsizetype(pos) >= stream->end)
            return stream->failAtEnd ? MHD_CONTENT_READER_END_WITH_ERROR : MHD_CONTENT_READER_END_OF_STREAM;
        const qsizetype length = std::min({ stream->piece, stream->end - qsizetype(pos), qsizetype(max) });
        memcpy(buffer, stream->body.constData() + pos, size_t(length));
        return ssize_t(length);
    }
    static void free(void *cls) { delete static_cast<BodyStream *>(cls); }
};

} // namespace

HttpExchange::HttpExchange(ScriptedHttpServer &server, MHD_Connection *connection, const QByteArray &target)
    : m_server(server)
    , m_connection(connection)
{
    m_request.target = target;
}

int HttpExchange::handle(const char *method, const char *version, const char *uploadData, size_t *uploadDataSize)
{
    if (m_server.stopping())
        return MHD_NO;
    switch (m_stage) {
    case Stage::Head:
        return readHead(method, version);
    case Stage::Body:
        if (*uploadDataSize > 0)
            return readBody(uploadData, uploadDataSize);
        // A body refused half-way has now been drained; the connection ends.
        return m_refusedMidBody ? MHD_NO : answer();
    case Stage::Delayed:
        m_stage = Stage::Replied;
        return send(*m_delayedReply);
    case Stage::Replied:
        break;
    }
    return MHD_YES;
}

int HttpExchange::readHead(const char *method, const char *version)
{
    m_stage = Stage::Body;
    m_request.method = method;
    m_request.version = version;
    const QByteArray origin = originForm(m_request.target);
    const qsizetype question = origin.indexOf('?');
    m_request.path = question < 0 ? origin : origin.left(question);
    m_request.query = question < 0 ? QByteArray() : origin.mid(question + 1);
    // The library keeps the headers in the order they arrived.
    MHD_get_connection_values(m_connection, MHD_HEADER_KIND, &collectHeader, &m_request.headers);

    QString why;
    if (!validHead(&why))
        return refuse(ScriptedReply::withBody(400, why.toUtf8() + '\n'), why);

    if (m_server.m_openConnections > m_server.m_connectionCap) {
        return refuse(ScriptedReply::withBody(503, "too many connections; try again later\n"),
            QStringLiteral("more than %1 connections are open").arg(m_server.m_connectionCap));
    }

    // Two lengths, or a length beside chunks, leave the end of the body to
    // whoever reads it; a proxy in front could read another request there.
    QList<QByteArray> lengths;
    bool chunked = false;
    for (const auto &[name, value] : std::as_const(m_request.headers)) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0 && !lengths.contains(value))
            lengths.append(value);
        if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0 && value.toLower().contains("chunked"))
            chunked = true;
    }
    if (lengths.size() > 1)
        return refuse(ScriptedReply::withBody(400, "two different Content-Length headers\n"), QStringLiteral("two different Content-Length headers"));
    if (!lengths.isEmpty() && chunked)
        return refuse(ScriptedReply::withBody(400, "Content-Length beside a chunked body\n"), QStringLiteral("Content-Length beside a chunked body"));
    if (!lengths.isEmpty()) {
        bool ok = false;
        const qlonglong length = lengths.first().toLongLong(&ok);
        if (!ok || length < 0 || !std::all_of(lengths.first().begin(), lengths.first().end(), [](char c) { return c >= '0' && c <= '9'; }))
            return refuse(ScriptedReply::withBody(400, "malformed Content-Length\n"), QStringLiteral("malformed Content-Length"));
        if (length > m_server.maxBodySize())
            return refuse(m_server.oversizedBodyReply(), QStringLiteral("a body of %1 bytes is announced").arg(length));
    }
    return MHD_YES;
}

// The library is lenient about characters: a method, target or header
// must not carry control characters (a raw line end among them could split
// a log line or a header for whoever reads them next).
bool HttpExchange::validHead(QString *why) const
{
    static const QByteArray tokenSpecials = "!#$%&'*+-.^_`|~";
    const auto isToken = [](const QByteArray &text) {
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || tokenSpecials.contains(c);
        });
    };
    const auto hasControl = [](const QByteArray &text, bool tabAllowed) {
        return std::any_of(text.begin(), text.end(), [tabAllowed](char c) {
            const auto u = static_cast<unsigned char>(c);
            return (u < 0x20 && !(tabAllowed && u == '\t')) || u == 0x7f;
        });
    };
    if (!isToken(m_request.method)) {
        *why = QStringLiteral("malformed method");
        return false;
    }
    if (m_request.target.isEmpty() || hasControl(m_request.target, false) || m_request.target.contains(' ')) {
        *why = QStringLiteral("malformed request target");
        return false;
    }
    for (const auto &[name, value] : m_request.headers) {
        if (!isToken(name) || hasControl(value, true)) {
            *why = QStringLiteral("malformed header");
            return false;
        }
    }
    return true;
}

int HttpExchange::readBody(const char *uploadData, size_t *uploadDataSize)
{
    const size_t size = *uploadDataSize;
    *uploadDataSize = 0;
    if (m_refusedMidBody) {
        m_discarded += qint64(size);
        return m_discarded > maxDiscardedBytes ? MHD_NO : MHD_YES;
    }
    if (m_request.body.size() + qsizetype(size) > m_server.maxBodySize())
        return refuseMidBody(m_server.oversizedBodyReply(), QStringLiteral("the body passes %1 bytes").arg(m_server.maxBodySize()));
    m_request.body.append(uploadData, qsizetype(size));
    return MHD_YES;
}

int HttpExchange::answer()
{
    m_server.m_deadlines->requestRead(m_connection);
    if (m_request.header("Content-Type").toLower().startsWith("application/x-www-form-urlencoded"))
        m_request.form = RecordedRequest::decodeForm(m_request.body);
    const ScriptedReply reply = m_server.respond(m_request);
    if (reply.delayMs > 0) {
        m_delayedReply = reply;
        m_stage = Stage::Delayed;
        // A server that is stopping ends the connection instead of waiting.
        return m_server.suspendFor(m_connection, reply.delayMs) ? MHD_YES : MHD_NO;
    }
    m_stage = Stage::Replied;
    return send(reply);
}

void HttpExchange::logRefusal(int status, const QString &why) const
{
    qCInfo(lcHttp).noquote() << QStringLiteral("refused %1 %2 with %3: %4")
                                    .arg(LogText::escaped(m_request.method), LogText::escaped(m_request.path))
                                    .arg(status)
                                    .arg(why);
}

int HttpExchange::refuse(const ScriptedReply &reply, const QString &why)
{
    logRefusal(reply.status, why);
    m_stage = Stage::Replied;
    // Whatever of the body still comes is not read: the connection ends.
    return send(reply, true);
}

// The library queues no reply while a body is still arriving, so this one
// goes out on the socket directly. What still comes of the body is read and
// dropped (up to a bound) before the connection closes: closing with unread
// bytes would reset it, and a reset can destroy the refusal before the peer
// reads it.
int HttpExchange::refuseMidBody(const ScriptedReply &reply, const QString &why)
{
    logRefusal(reply.status, why);
    m_refusedMidBody = true;
    const QByteArray body = reply.encodedBody();
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + ScriptedReply::reasonPhrase(reply.status) + "\r\n";
    for (const auto &[name, value] : reply.headers) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) != 0 && name.compare("Connection", Qt::CaseInsensitive) != 0)
            bytes += name + ": " + value + "\r\n";
    }
    bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    const MHD_ConnectionInfo *info = MHD_get_connection_info(m_connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (!info)
        return MHD_NO;
    // A fresh socket's send buffer takes a reply this small at once.
    if (::send(info->connect_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT) != ssize_t(bytes.size()))
        return MHD_NO;
    ::shutdown(info->connect_fd, SHUT_WR);
    return MHD_YES;
}

int HttpExchange::send(const ScriptedReply &reply, bool closeAfterwards)
{
    if (reply.drop == ScriptedReply::Drop::BeforeReply)
        return MHD_NO; // the library closes the connection without a byte

    QByteArray body = reply.encodedBody();
    if (reply.drop == ScriptedReply::Drop::MidBody && body.isEmpty())
        body = QByteArray(64, 'x');
    const bool chunked = reply.transfer == ScriptedReply::Transfer::Chunked;
    const bool untilClose = reply.transfer == ScriptedReply::Transfer::UntilClose;
    const bool midBody = reply.drop == ScriptedReply::Drop::MidBody;
    const bool closeAfter = closeAfterwards || reply.drop != ScriptedReply::Drop::None || untilClose;

    MHD_Response *response = nullptr;
    if (chunked || untilClose || midBody) {
        auto stream = std::make_unique<BodyStream>(BodyStream { body, chunked ? qMax(1, reply.chunkSize) : body.size(),
            midBody ? body.size() / 2 : body.size(), midBody });
        const uint64_t size = reply.transfer == ScriptedReply::Transfer::ContentLength ? uint64_t(body.size()) : MHD_SIZE_UNKNOWN;
        response = MHD_create_response_from_callback(size, 64 * 1024, &BodyStream::read, stream.get(), &BodyStream::free);
        if (response)
            stream.release();
    } else {
        response = MHD_create_response_from_buffer(size_t(body.size()), body.data(), MHD_RESPMEM_MUST_COPY);
    }
    if (!response)
        return MHD_NO;

    int flags = MHD_RF_NONE;
    if (untilClose)
        flags |= MHD_RF_HTTP_1_0_COMPATIBLE_STRICT; // no length, no chunks: the body ends with the connection
    if (hasHeader(reply.headers, "Content-Length"))
        flags |= MHD_RF_INSANITY_HEADER_CONTENT_LENGTH; // a script may announce a length of its own
    MHD_set_response_options(response, MHD_ResponseFlags(flags), MHD_RO_END);
    for (const auto &[name, value] : reply.headers)
        MHD_add_response_header(response, name.constData(), value.constData());
    if (reply.encoding != ScriptedReply::Encoding::Identity && !hasHeader(reply.headers, "Content-Encoding"))
        MHD_add_response_header(response, "Content-Encoding", reply.encoding == ScriptedReply::Encoding::Gzip ? "gzip" : "deflate");
    if (closeAfter && !hasHeader(reply.headers, "Connection"))
        MHD_add_response_header(response, "Connection", "close");
    const MHD_Result queued = MHD_queue_response(m_connection, unsigned(reply.status), response);
    MHD_destroy_response(response);
    return queued;
}
