#include "http/ScriptedHttpServer.h"

#include "http/HttpConnection.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

struct ScriptedHttpServer::Connection {
    int socket { -1 };
    bool finished { false };
    std::thread thread;
};

ScriptedHttpServer::ScriptedHttpServer(QObject *parent)
    : QObject(parent)
{
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    stop();
}

bool ScriptedHttpServer::start(quint16 port)
{
    std::lock_guard lock(m_mutex);
    if (m_running)
        return true;
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return false;
    const int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(listener, 64) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0
        || ::pipe2(m_wakePipe, O_CLOEXEC) != 0) {
        ::close(listener);
        return false;
    }
    m_listenSocket = listener;
    m_port = ntohs(address.sin_port);
    m_running = true;
    m_stopping = false;
    m_acceptThread = std::thread([this] { acceptLoop(); });
    return true;
}

void ScriptedHttpServer::stop()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_running)
            return;
        m_stopping = true;
    }
    m_changed.notify_all();
    const char wake = 'x';
    [[maybe_unused]] const ssize_t written = ::write(m_wakePipe[1], &wake, 1);
    m_acceptThread.join();

    std::list<std::unique_ptr<Connection>> connections;
    {
        std::lock_guard lock(m_mutex);
        for (const auto &connection : m_connections) {
            if (connection->socket >= 0)
                ::shutdown(connection->socket, SHUT_RDWR);
        }
        connections.swap(m_connections);
    }
    for (const auto &connection : connections)
        connection->thread.join();

    std::lock_guard lock(m_mutex);
    ::close(m_listenSocket);
    ::close(m_wakePipe[0]);
    ::close(m_wakePipe[1]);
    m_listenSocket = m_wakePipe[0] = m_wakePipe[1] = -1;
    m_running = false;
    m_stopping = false;
    m_port = 0;
}

bool ScriptedHttpServer::isRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_running;
}

quint16 ScriptedHttpServer::port() const
{
    std::lock_guard lock(m_mutex);
    return m_port;
}

QByteArray ScriptedHttpServer::hostAndPort() const
{
    return "127.0.0.1:" + QByteArray::number(port());
}

void ScriptedHttpServer::setReply(const QByteArray &path, const ScriptedReply &reply)
{
    setReply(QByteArray(), path, reply);
}

void ScriptedHttpServer::setReply(const QByteArray &method, const QByteArray &path, const ScriptedReply &reply)
{
    std::lock_guard lock(m_mutex);
    m_replies.insert({method, path}, reply);
}

void ScriptedHttpServer::clearReplies()
{
    std::lock_guard lock(m_mutex);
    m_replies.clear();
}

void ScriptedHttpServer::setFallbackHandler(Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_fallback = std::move(handler);
}

void ScriptedHttpServer::setMaxBodySize(qsizetype bytes)
{
    std::lock_guard lock(m_mutex);
    m_maxBodySize = qMax<qsizetype>(0, bytes);
}

qsizetype ScriptedHttpServer::maxBodySize() const
{
    std::lock_guard lock(m_mutex);
    return m_maxBodySize;
}

void ScriptedHttpServer::setOversizedBodyReply(const ScriptedReply &reply)
{
    std::lock_guard lock(m_mutex);
    m_oversizedBodyReply = reply;
}

QList<RecordedRequest> ScriptedHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int ScriptedHttpServer::requestCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_requests.size());
}

void ScriptedHttpServer::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

std::optional<RecordedRequest> ScriptedHttpServer::waitForRequest(int number, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const bool hasEventLoop = QThread::currentThread()->eventDispatcher() != nullptr;
    for (;;) {
        QEventLoop loop;
        QTimer timer;
        if (hasEventLoop) {
            // Connected before the count is read, so a request recorded in
            // between still ends the wait.
            connect(this, &ScriptedHttpServer::requestRecorded, &loop, &QEventLoop::quit, Qt::QueuedConnection);
            timer.setSingleShot(true);
            connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        }
        {
            std::unique_lock lock(m_mutex);
            if (m_requests.size() >= number)
                return m_requests.at(number - 1);
            if (deadline.hasExpired())
                return std::nullopt;
            if (!hasEventLoop) {
                m_changed.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(),
                    [&] { return m_requests.size() >= number; });
                continue;
            }
        }
        timer.start(int(qMax<qint64>(1, deadline.remainingTime())));
        loop.exec();
    }
}

void ScriptedHttpServer::acceptLoop()
{
    for (;;) {
        pollfd fds[2] = { { m_listenSocket, POLLIN, 0 }, { m_wakePipe[0], POLLIN, 0 } };
        if (::poll(fds, 2, 1000) < 0 && errno != EINTR)
            return;
        if (fds[1].revents != 0)
            return;
        reapFinishedConnections();
        if (!(fds[0].revents & POLLIN))
            continue;
        const int socket = ::accept4(m_listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            ::close(socket);
            return;
        }
        auto connection = std::make_unique<Connection>();
        connection->socket = socket;
        Connection *raw = connection.get();
        m_connections.push_back(std::move(connection));
        raw->thread = std::thread([this, raw] { serveConnection(raw); });
    }
}

void ScriptedHttpServer::serveConnection(Connection *connection)
{
    HttpConnection::BodyLimit limit;
    {
        std::lock_guard lock(m_mutex);
        limit.maxBytes = m_maxBodySize;
        limit.refusal = m_oversizedBodyReply.value_or(ScriptedReply::withBody(413,
            "the body is larger than " + QByteArray::number(m_maxBodySize) + " bytes\n"));
    }
    HttpConnection http(connection->socket,
        [this](const RecordedRequest &request) { return respond(request); },
        [this](int ms) { return pause(ms); }, std::move(limit));
    http.serve();
    std::lock_guard lock(m_mutex);
    ::close(connection->socket);
    connection->socket = -1;
    connection->finished = true;
}

void ScriptedHttpServer::reapFinishedConnections()
{
    std::list<std::unique_ptr<Connection>> finished;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            if ((*it)->finished)
                finished.splice(finished.end(), m_connections, it++);
            else
                ++it;
        }
    }
    for (const auto &connection : finished)
        connection->thread.join();
}

ScriptedReply ScriptedHttpServer::respond(const RecordedRequest &request)
{
    int count = 0;
    std::optional<ScriptedReply> scripted;
    Handler fallback;
    {
        std::lock_guard lock(m_mutex);
        m_requests.append(request);
        count = int(m_requests.size());
        auto it = m_replies.constFind({request.method, request.path});
        if (it == m_replies.constEnd())
            it = m_replies.constFind({QByteArray(), request.path});
        if (it != m_replies.constEnd())
            scripted = *it;
        else
            fallback = m_fallback;
    }
    m_changed.notify_all();
    Q_EMIT requestRecorded(count);
    if (scripted)
        return *scripted;
    if (fallback)
        return fallback(request);
    return ScriptedReply::withBody(404, "No reply scripted for " + request.path + '\n');
}

bool ScriptedHttpServer::pause(int ms)
{
    std::unique_lock lock(m_mutex);
    return !m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping; });
}
