/*
 * Routes requests from the scripted HTTP server by path: the data path goes to the protocol, the
 * push path to the registration check, and other GET and HEAD requests to the media library.
 * Requests get these answers only after start() succeeds, since it opens the port, loads the
 * season with the resulting address and then installs answer() as the fallback handler. Data
 * requests run one at a time under m_mutex, which also guards the faults that can replace or alter
 * a task's reply; push and media requests do not take it.
 */
#include "KaldoServer.h"

#include "http/LogText.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcKaldoServer, "kaldo.server", QtInfoMsg)

namespace {

const QByteArray jsonType = "application/json; charset=utf-8";

ScriptedReply jsonReply(int status, const QJsonObject &body)
{
    return ScriptedReply::withBody(status, QJsonDocument(body).toJson(QJsonDocument::Compact), jsonType);
}

// Refusals made before the protocol is reached keep its envelope, so a client reads both kinds
// alike.
ScriptedReply jsonError(int status, const QString &why)
{
    return jsonReply(status, QJsonObject{{QStringLiteral("query"), 0}, {QStringLiteral("error"), why}});
}

} // namespace

KaldoServer::KaldoServer()
    : KaldoServer(Options())
{
}

KaldoServer::KaldoServer(const Options &options)
    : m_options(options)
{
    // The protocol takes no larger body, so none is read into memory.
    m_http.setMaxBodySize(KaldoProtocol::maxBodyBytes);
    const ProtocolReply refusal = KaldoProtocol::bodyTooLarge();
    m_http.setOversizedBodyReply(jsonReply(refusal.status, refusal.body));
    m_http.setRecording(options.recordRequests);
    m_http.setMaxConnections(options.maxConnections);
    m_http.setReadTimeoutMs(options.readTimeoutMs);
}

KaldoServer::~KaldoServer()
{
    // Members are destroyed in reverse order, so the media and the backend go before m_http; the
    // handler that uses them has to be withdrawn first.
    stop();
}

bool KaldoServer::start()
{
    if (!m_http.start(m_options.port)) {
        m_error = QStringLiteral("cannot listen on 127.0.0.1:%1").arg(m_options.port);
        return false;
    }
    // The port is asked of m_http, not of the options, because an option of 0 only becomes a real
    // number once the server listens.
    m_baseUrl = m_options.publicBaseUrl.isEmpty() ? QStringLiteral("http://127.0.0.1:%1").arg(m_http.port()) : m_options.publicBaseUrl;
    // The season's addresses carry the port, so it is read once the port is known;
    // until the handler is set, requests get the scripted server's plain 404.
    m_backend = std::make_unique<KaldoBackend>(m_options.dataDir, m_baseUrl, m_options.nowSecs.value_or(-1));
    // A failed load closes the port again, so a false return never leaves the server listening.
    if (!m_backend->isValid()) {
        m_error = m_backend->errorString();
        m_http.stop();
        return false;
    }
    m_media = std::make_unique<MediaLibrary>(m_backend->season());
    m_http.setFallbackHandler([this](const RecordedRequest &request) { return answer(request); });
    return true;
}

void KaldoServer::stop()
{
    m_http.setFallbackHandler({});
    m_http.stop();
}

void KaldoServer::setTaskFault(const QString &task, const TaskFault &fault)
{
    std::lock_guard lock(m_mutex);
    m_faults.insert(task, fault);
}

void KaldoServer::clearTaskFault(const QString &task)
{
    std::lock_guard lock(m_mutex);
    m_faults.remove(task);
}

void KaldoServer::clearTaskFaults()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

// Takes no lock itself: the caller must hold m_mutex, which is not recursive. The fault is copied
// out before its entry can be erased. With `times` 2 the first call leaves 1, the second reaches 0
// and erases the entry but still returns the fault; a count that starts at 0 or below never runs
// down and lasts until cleared.
std::optional<TaskFault> KaldoServer::takeFault(const QString &task)
{
    const auto it = m_faults.find(task);
    if (it == m_faults.end())
        return std::nullopt;
    const TaskFault fault = *it;
    if (it->times > 0 && --it->times == 0)
        m_faults.erase(it);
    return fault;
}

ScriptedReply KaldoServer::answer(const RecordedRequest &request)
{
    ScriptedReply reply;
    // The data path is accepted with or without its final slash.
    if (request.path == dataPath || request.path + '/' == dataPath)
        reply = answerData(request);
    else if (request.path == pushPath)
        reply = answerPushRegistration(request);
    else if (request.method == "GET" || request.method == "HEAD")
        reply = answerMedia(request);
    else
        reply = jsonError(404, QStringLiteral("nothing at this address"));
    if (m_options.logRequests) {
        // Method and path only: the body, and any query, can carry the password.
        // What the request brought is escaped, so it cannot forge a line.
        const QString task = request.path == pushPath ? QString() : request.formValue(QStringLiteral("task"));
        qCInfo(lcKaldoServer).noquote() << LogText::escaped(request.method + ' ' + request.path)
                                        << (task.isEmpty() ? QString() : QStringLiteral("task=") + LogText::escaped(task)) << "->" << reply.status;
    }
    return reply;
}

ScriptedReply KaldoServer::answerData(const RecordedRequest &request)
{
    if (request.method != "POST")
        return jsonError(405, QStringLiteral("the data server takes POST only"));
    std::lock_guard lock(m_mutex);
    // Looking the fault up uses one of its times, whether or not it replaces the task.
    const std::optional<TaskFault> fault = takeFault(request.formValue(QStringLiteral("task")));
    ScriptedReply reply;
    // A replaced task never reaches the protocol, so it changes no accounts or comments. Otherwise
    // the task runs in full and the fault below alters only how its reply is delivered.
    if (fault && fault->replacesTask()) {
        reply = ScriptedReply::withBody(fault->status.value_or(200), fault->body.value_or(QByteArray()), jsonType);
    } else {
        const ProtocolReply answer = m_backend->protocol().handleBody(request.body);
        reply = jsonReply(answer.status, answer.body);
    }
    if (fault) {
        reply.headers += fault->headers;
        reply.delayMs = fault->delayMs;
        reply.encoding = fault->encoding;
        reply.transfer = fault->transfer;
        reply.drop = fault->drop;
    }
    return reply;
}

ScriptedReply KaldoServer::answerPushRegistration(const RecordedRequest &request)
{
    QStringList values;
    QString task;
    QString device;
    // When a name is repeated, the last value wins.
    for (const auto &[name, value] : request.queryItems()) {
        if (name == QLatin1String("task"))
            task = value;
        if (name == QLatin1String("deviceuid"))
            device = value;
        values.append(LogText::escaped(name) + QLatin1Char('=') + LogText::escaped(value));
    }
    qCInfo(lcKaldoServer).noquote() << "push registration:" << values.join(QLatin1Char(' '));
    if (request.method != "GET" || task != QLatin1String("register") || device.isEmpty())
        return jsonError(400, QStringLiteral("a registration is a GET with task=register and a deviceuid"));
    return jsonReply(200, QJsonObject{{QStringLiteral("query"), 1}});
}

ScriptedReply KaldoServer::answerMedia(const RecordedRequest &request)
{
    // The library is asked for the decoded path, so "%20" in a request matches a space in a name.
    const QString path = QUrl::fromPercentEncoding(request.path);
    const std::optional<MediaLibrary::File> file = m_media->file(path);
    if (!file)
        return ScriptedReply::withBody(404, "Not found\n");
    ScriptedReply reply = ScriptedReply::withBody(200, file->body, file->contentType);
    // Chunked transfer carries no Content-Length, which is how a file is sent without announcing
    // its size.
    if (file->withoutLength)
        reply.transfer = ScriptedReply::Transfer::Chunked;
    return reply;
}
