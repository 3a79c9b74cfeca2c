#pragma once

#include "http/RecordedRequest.h"
#include "http/ScriptedReply.h"

#include <QMap>
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

struct MHD_Connection;
struct MHD_Daemon;
class HttpExchange;
class ReadDeadlines;
class ResumeQueue;

// A small HTTP/1.1 server on 127.0.0.1 that answers each path (and, when
// asked, each method) with a scripted reply and records each request exactly
// as it arrived. libmicrohttpd reads and parses the requests on a few threads
// of its own (an event loop per thread, connections kept alive); everything
// here may be called from any thread. Requests with no script go to the
// fallback handler, which is how a whole protocol is built on top of it.
//
// What it refuses, it answers and logs on the "kaldo.http" category: a head
// that cannot be parsed or is too large (400 or 431, from the library), two
// different Content-Length headers or one beside a chunked body (400), a
// body over the limit (413), a connection past the cap (503). A connection
// that has not sent a whole request within the read time-out is closed.
class ScriptedHttpServer : public QObject {
    Q_OBJECT
public:
    // Called on a server thread, possibly on several at once.
    using Handler = std::function<ScriptedReply(const RecordedRequest &)>;

    explicit ScriptedHttpServer(QObject *parent = nullptr);
    ~ScriptedHttpServer() override;

    // Listens on 127.0.0.1:port (0 picks a free one). False when it cannot.
    bool start(quint16 port = 0);
    void stop();
    bool isRunning() const;
    quint16 port() const;
    QByteArray hostAndPort() const; // "127.0.0.1:port"

    void setReply(const QByteArray &path, const ScriptedReply &reply);
    void setReply(const QByteArray &method, const QByteArray &path, const ScriptedReply &reply);
    void clearReplies();
    // Answers requests no script matches; without one they get a 404.
    void setFallbackHandler(Handler handler);

    // A request whose body is longer than this (as announced by its
    // Content-Length, or as the chunks arrive) is answered 413 without more
    // of its body being read; the connection is then closed. Such a request
    // is neither recorded nor handled.
    static constexpr qsizetype defaultMaxBodySize = 1024 * 1024;
    void setMaxBodySize(qsizetype bytes);
    qsizetype maxBodySize() const;
    // What such a request gets; a plain-text 413 naming the limit by default.
    void setOversizedBodyReply(const ScriptedReply &reply);

    // Limits of the connections; they take effect at the next start.
    // Past maxConnections open connections a request is answered 503 and its
    // connection closed (fewer when the process may open fewer descriptors). A connection must deliver each whole request (head
    // and body) within the read time-out after it opened or after its last
    // reply, or it is closed; the same time-out ends idle keep-alive ones.
    static constexpr int defaultMaxConnections = 512;
    static constexpr int defaultReadTimeoutMs = 30000;
    void setMaxConnections(int connections);
    void setReadTimeoutMs(int ms);

    // The record of requests: on unless switched off, and bounded: past
    // maxRecordedRequests the oldest are forgotten (the count goes on).
    static constexpr int defaultMaxRecordedRequests = 4096;
    void setRecording(bool on);
    void setMaxRecordedRequests(int requests);

    QList<RecordedRequest> requests() const;
    // Requests recorded since the last clear, forgotten ones included.
    int requestCount() const;
    void clearRequests();
    // Waits for the number-th request (1-based) since the last clear, running
    // the caller's event loop meanwhile, so a client on that loop can send it.
    // Empty after the time-out, or when that request was already forgotten.
    std::optional<RecordedRequest> waitForRequest(int number, int timeoutMs = 5000);

Q_SIGNALS:
    // Emitted on a server thread each time a request has been recorded.
    void requestRecorded(int count);

private:
    friend class HttpExchange;
    friend struct LibraryCallbacks;

    ScriptedReply respond(const RecordedRequest &request);
    ScriptedReply oversizedBodyReply() const;
    bool stopping() const;
    // Holds the connection's reply back for ms without holding a thread.
    // False once the server is stopping: the connection is then not suspended.
    bool suspendFor(MHD_Connection *connection, int ms);

    mutable std::mutex m_mutex;
    // Guards suspending against stopping: the library stops only when no
    // connection is left suspended, so none may be suspended once stop()
    // has resumed the waiting ones.
    std::mutex m_suspendMutex;
    bool m_suspendsClosed { false };
    std::condition_variable m_changed;
    QMap<QPair<QByteArray, QByteArray>, ScriptedReply> m_replies; // (method or empty, path)
    Handler m_fallback;
    qsizetype m_maxBodySize { defaultMaxBodySize };
    std::optional<ScriptedReply> m_oversizedBodyReply;
    int m_maxConnections { defaultMaxConnections };
    int m_connectionCap { defaultMaxConnections }; // what start() could grant under the descriptor limit
    int m_readTimeoutMs { defaultReadTimeoutMs };
    bool m_recording { true };
    int m_maxRecorded { defaultMaxRecordedRequests };
    QList<RecordedRequest> m_requests;
    int m_forgotten { 0 }; // requests recorded and then dropped for the bound
    MHD_Daemon *m_daemon { nullptr };
    std::unique_ptr<ResumeQueue> m_resumeQueue;
    std::unique_ptr<ReadDeadlines> m_deadlines;
    std::atomic<int> m_openConnections { 0 };
    quint16 m_port { 0 };
    bool m_stopping { false };
};
