/*
 * Runs a libmicrohttpd daemon on the loopback address and answers its requests from a table of
 * scripted replies or a fallback. The library's callbacks tie an HttpExchange to each request and
 * report connections to the read deadlines. respond() records a request, picks its reply and wakes
 * whoever sits in waitForRequest(). m_mutex guards the settings, the table and the record, while
 * m_suspendMutex orders suspending against stopping. start() builds the deadlines and the resume
 * queue before the daemon that uses them, and stop() frees them only after the daemon has ended.
 */
#include "http/ScriptedHttpServer.h"

#include "http/HttpExchange.h"
#include "http/LogText.h"
#include "http/ReadDeadlines.h"
#include "http/ResumeQueue.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/resource.h>

#include <cstdarg>
#include <cstdio>
#include <limits>
#include <system_error>

Q_LOGGING_CATEGORY(lcHttp, "kaldo.http", QtWarningMsg)

namespace {

// A handful of threads, each with its own event loop, serve every connection.
constexpr unsigned threadCount = 4;
// The request line and headers must fit in this much memory per connection;
// a larger head is refused by the library (431, or 414 for a long target).
constexpr size_t connectionMemory = 64 * 1024;
// Connections past the cap still get their 503 until the library's own
// limit, this far above it, closes further ones unanswered.
constexpr int connectionsAnsweredPastTheCap = 64;

// Descriptors this process may still open, less a reserve for the files,
// pipes and event loops besides the connections.
int descriptorRoom()
{
    constexpr int reserve = 32;
    rlimit limit {};
    // An unreadable or unlimited limit counts as no bound at all.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<int>::max();
    // The System filter lets in the links that lead to sockets and pipes, which Files alone would
    // leave out.
    const int open = int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
    // A limit of 1024 with 20 descriptors open leaves 1024 - 20 - 32 = 972. The limit is brought
    // into int range before the cast, and the result is at least 1 even when nothing is left.
    return qMax(1, int(qMin<rlim_t>(limit.rlim_cur, rlim_t(std::numeric_limits<int>::max()))) - open - reserve);
}

} // namespace

// The library's callbacks, which reach into the server.
struct LibraryCallbacks {
    // Registered as the library's URI callback, which runs before the headers are parsed; the
    // pointer returned becomes the request context that access() and requestDone() receive.
    static void *requestStarted(void *cls, const char *uri, MHD_Connection *connection)
    {
        return new HttpExchange(*static_cast<ScriptedHttpServer *>(cls), connection, QByteArray(uri));
    }

    static MHD_Result access(void *cls, MHD_Connection *connection, const char *url, const char *method, const char *version,
        const char *uploadData, size_t *uploadDataSize, void **requestContext)
    {
        // Makes up for a request that comes without a context, so that handle() has an object to
        // run on. The url given here lacks the query, unlike the target the URI callback sees.
        if (!*requestContext)
            *requestContext = requestStarted(cls, url, connection);
        return MHD_Result(static_cast<HttpExchange *>(*requestContext)->handle(method, version, uploadData, uploadDataSize));
    }

    static void requestDone(void *cls, MHD_Connection *connection, void **requestContext, MHD_RequestTerminationCode code)
    {
        delete static_cast<HttpExchange *>(*requestContext);
        *requestContext = nullptr;
        // Only a completed request starts a new deadline, for the next one on the same connection.
        // After any other ending the entry is left for closed() to remove.
        if (code == MHD_REQUEST_TERMINATED_COMPLETED_OK)
            static_cast<ScriptedHttpServer *>(cls)->m_deadlines->replied(connection);
    }

    static void connectionChanged(void *cls, MHD_Connection *connection, void **, MHD_ConnectionNotificationCode code)
    {
        auto *server = static_cast<ScriptedHttpServer *>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            // The count is atomic because the threads of the pool open and close connections at
            // the same time, without m_mutex.
            ++server->m_openConnections;
            const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            server->m_deadlines->opened(connection, info ? info->connect_fd : -1);
        } else {
            --server->m_openConnections;
            server->m_deadlines->closed(connection);
        }
    }

    static void libraryLog(void *, const char *format, va_list arguments)
    {
        // vsnprintf cuts a longer message at 511 bytes and still terminates it.
        char line[512];
        vsnprintf(line, sizeof line, format, arguments);
        // Trimmed first, or the newline that ends a library message would show up as a visible
        // escape.
        qCInfo(lcHttp).noquote() << LogText::escaped(QByteArray(line).trimmed());
    }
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
    // Starting a running server succeeds and leaves its port as it is, even if another one was
    // asked for.
    if (m_daemon)
        return true;
    // Both start a thread; a system out of threads fails the start, not the process.
    try {
        m_deadlines = std::make_unique<ReadDeadlines>(m_readTimeoutMs, [](int ms) {
            qCInfo(lcHttp).noquote() << QStringLiteral("closed a connection that sent no whole request within %1 ms").arg(ms);
        });
        m_resumeQueue = std::make_unique<ResumeQueue>();
    } catch (const std::system_error &error) {
        qCWarning(lcHttp).noquote() << QStringLiteral("cannot start a thread: %1").arg(QString::fromLocal8Bit(error.what()));
        // The queue may be what failed, with the deadline thread already running; the reset joins
        // it.
        m_deadlines.reset();
        return false;
    }
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The library's own time-out (from the last byte received) backs the read deadline up.
    const unsigned idleSecs = unsigned(m_readTimeoutMs / 1000 + 1);
    // At the descriptor limit the library would spin on accept() and log
    // every turn; its connection limit stays below what the process can open.
    const int room = descriptorRoom();
    const int libraryLimit = qMin(m_maxConnections + connectionsAnsweredPastTheCap, room);
    // Keeps up to a quarter of a tight limit for connections that get a 503. With the default 512
    // and ample room the limit is 576 and the cap 512; with room for 100 the limit is 100, 25 are
    // kept back and the cap is 75.
    m_connectionCap = qMax(1, qMin(m_maxConnections, libraryLimit - qMin(connectionsAnsweredPastTheCap, libraryLimit / 4)));
    if (libraryLimit < m_maxConnections + connectionsAnsweredPastTheCap)
        qCInfo(lcHttp).noquote() << QStringLiteral("room for %1 connections under the descriptor limit; %2 are answered").arg(room).arg(m_connectionCap);
    // Requests may arrive before this call returns; those that reach respond() wait there until
    // start() releases m_mutex.
    m_daemon = MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG,
        port, nullptr, nullptr, &LibraryCallbacks::access, this,
        // First, so that the library's complaints about the options come here too.
        MHD_OPTION_EXTERNAL_LOGGER, &LibraryCallbacks::libraryLog, this,
        MHD_OPTION_SOCK_ADDR, &address,
        MHD_OPTION_LISTENING_ADDRESS_REUSE, 1u,
        MHD_OPTION_THREAD_POOL_SIZE, threadCount,
        MHD_OPTION_CONNECTION_LIMIT, unsigned(libraryLimit),
        MHD_OPTION_CONNECTION_TIMEOUT, idleSecs,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, connectionMemory,
        MHD_OPTION_LISTEN_BACKLOG_SIZE, 1024u,
        MHD_OPTION_URI_LOG_CALLBACK, &LibraryCallbacks::requestStarted, this,
        MHD_OPTION_NOTIFY_COMPLETED, &LibraryCallbacks::requestDone, this,
        MHD_OPTION_NOTIFY_CONNECTION, &LibraryCallbacks::connectionChanged, this,
        MHD_OPTION_END);
    if (!m_daemon) {
        m_resumeQueue.reset();
        m_deadlines.reset();
        return false;
    }
    // With port 0 the system has picked the port, so the real one is asked of the library.
    const MHD_DaemonInfo *info = MHD_get_daemon_info(m_daemon, MHD_DAEMON_INFO_BIND_PORT);
    m_port = info ? info->port : port;
    m_stopping = false;
    {
        // An earlier stop() left suspending closed; without this, delays would no longer work
        // after a restart.
        std::lock_guard suspendLock(m_suspendMutex);
        m_suspendsClosed = false;
    }
    return true;
}

void ScriptedHttpServer::stop()
{
    MHD_Daemon *daemon = nullptr;
    {
        std::lock_guard lock(m_mutex);
        if (!m_daemon)
            return;
        m_stopping = true;
        // Only the pointer is taken under the lock. MHD_stop_daemon() waits for the server
        // threads, and their handlers need m_mutex in respond() and stopping(), so holding it
        // until then would deadlock.
        daemon = m_daemon;
    }
    m_changed.notify_all();
    // Delayed replies end at once: resumed, their handler sees the stop and
    // closes the connection.
    {
        // Waits for a suspendFor() in progress, whose connection is then on the queue for
        // resumeAll() to find; later calls are turned down.
        std::lock_guard suspendLock(m_suspendMutex);
        m_suspendsClosed = true;
    }
    m_resumeQueue->resumeAll();
    // Callbacks use the queue and the deadlines until this returns, so both are freed after it.
    MHD_stop_daemon(daemon);
    std::lock_guard lock(m_mutex);
    m_daemon = nullptr;
    m_resumeQueue.reset();
    m_deadlines.reset();
    m_openConnections = 0;
    // The cap found under the descriptor limit held for this run only; the next start() works it
    // out afresh.
    m_connectionCap = m_maxConnections;
    m_stopping = false;
    m_port = 0;
}

bool ScriptedHttpServer::isRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_daemon != nullptr;
}

bool ScriptedHttpServer::stopping() const
{
    std::lock_guard lock(m_mutex);
    return m_stopping;
}

quint16 ScriptedHttpServer::port() const
{
    std::lock_guard lock(m_mutex);
    return m_port;
}

// Gives port 0 while the server is not running.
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
    // An empty method stands for any method. A second reply for the same pair replaces the first.
    m_replies.insert({ method, path }, reply);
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

ScriptedReply ScriptedHttpServer::oversizedBodyReply() const
{
    std::lock_guard lock(m_mutex);
    // The default text is built at each call, so it names the limit as it stands now.
    return m_oversizedBodyReply.value_or(
        ScriptedReply::withBody(413, "the body is larger than " + QByteArray::number(m_maxBodySize) + " bytes\n"));
}

void ScriptedHttpServer::setMaxConnections(int connections)
{
    std::lock_guard lock(m_mutex);
    m_maxConnections = qMax(1, connections);
}

void ScriptedHttpServer::setReadTimeoutMs(int ms)
{
    std::lock_guard lock(m_mutex);
    m_readTimeoutMs = qMax(1, ms);
}

void ScriptedHttpServer::setRecording(bool on)
{
    std::lock_guard lock(m_mutex);
    m_recording = on;
}

void ScriptedHttpServer::setMaxRecordedRequests(int requests)
{
    std::lock_guard lock(m_mutex);
    m_maxRecorded = qMax(1, requests);
    // A lower bound applies at once: with 10 requests kept and a new bound of 4, the oldest 6 go
    // and requestCount() still says 10.
    while (m_requests.size() > m_maxRecorded) {
        m_requests.removeFirst();
        ++m_forgotten;
    }
}

QList<RecordedRequest> ScriptedHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int ScriptedHttpServer::requestCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_requests.size()) + m_forgotten;
}

void ScriptedHttpServer::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
    // Numbering starts over, so the next request recorded is number 1 for waitForRequest().
    m_forgotten = 0;
}

std::optional<RecordedRequest> ScriptedHttpServer::waitForRequest(int number, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // A thread without an event dispatcher, such as a plain std::thread, has no loop to run and
    // waits on m_changed instead.
    const bool hasEventLoop = QThread::currentThread()->eventDispatcher() != nullptr;
    // Reads the record, so it may be called only with m_mutex held.
    const auto recorded = [&] { return m_requests.size() + m_forgotten >= number; };
    for (;;) {
        QEventLoop loop;
        QTimer timer;
        // The connection is queued because a quit() called directly before exec() would be lost,
        // while a queued one is delivered once the loop runs.
        if (hasEventLoop) {
            // Connected before the count is read, so a request recorded in
            // between still ends the wait.
            connect(this, &ScriptedHttpServer::requestRecorded, &loop, &QEventLoop::quit, Qt::QueuedConnection);
            timer.setSingleShot(true);
            connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        }
        {
            std::unique_lock lock(m_mutex);
            if (recorded()) {
                // With 6 forgotten, request 8 is at index 1, and request 3 gives -4 and so an
                // empty result.
                const qsizetype index = number - 1 - m_forgotten;
                return index >= 0 ? std::optional(m_requests.at(index)) : std::nullopt;
            }
            // Tested after the record, so a request already there is returned even with a time-out
            // of 0.
            if (deadline.hasExpired())
                return std::nullopt;
            if (!hasEventLoop) {
                m_changed.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(), recorded);
                continue;
            }
        }
        // The lock is released by now, as respond() needs it to record the request being waited
        // for. A wake-up proves nothing by itself: the next pass checks the record again.
        timer.start(int(qMax<qint64>(1, deadline.remainingTime())));
        loop.exec();
    }
}

ScriptedReply ScriptedHttpServer::respond(const RecordedRequest &request)
{
    // Stays -1 when recording is off, and then nobody is notified.
    int count = -1;
    std::optional<ScriptedReply> scripted;
    Handler fallback;
    {
        std::lock_guard lock(m_mutex);
        if (m_recording) {
            m_requests.append(request);
            if (m_requests.size() > m_maxRecorded) {
                m_requests.removeFirst();
                ++m_forgotten;
            }
            count = int(m_requests.size()) + m_forgotten;
        }
        // A reply scripted for this very method goes before one for any method.
        auto it = m_replies.constFind({ request.method, request.path });
        if (it == m_replies.constEnd())
            it = m_replies.constFind({ QByteArray(), request.path });
        if (it != m_replies.constEnd())
            scripted = *it;
        else
            fallback = m_fallback;
    }
    // Done after the lock is released, since a directly connected slot may call methods that take
    // m_mutex.
    if (count > 0) {
        m_changed.notify_all();
        Q_EMIT requestRecorded(count);
    }
    if (scripted)
        return *scripted;
    if (fallback)
        return fallback(request);
    return ScriptedReply::withBody(404, "No reply scripted for " + request.path + '\n');
}

bool ScriptedHttpServer::suspendFor(MHD_Connection *connection, int ms)
{
    // Held over both the suspending and the adding, so that stop() cannot flush the queue between
    // the two and miss this connection.
    std::lock_guard lock(m_suspendMutex);
    if (m_suspendsClosed)
        return false;
    // Suspended before it is queued; in the other order a short delay could run out and resume a
    // connection not yet suspended.
    MHD_suspend_connection(connection);
    m_resumeQueue->add(connection, ResumeQueue::Clock::now() + std::chrono::milliseconds(ms));
    return true;
}
