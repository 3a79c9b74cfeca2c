#pragma once

#include "http/RecordedRequest.h"
#include "http/ScriptedReply.h"

#include <QMap>
#include <QObject>

#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// A small HTTP/1.1 server on 127.0.0.1 that answers each path (and, when
// asked, each method) with a scripted reply and records every request exactly
// as it arrived. It runs on threads of its own; everything here may be called
// from any thread. Requests with no script go to the fallback handler, which
// is how a whole protocol can be built on top of it.
class ScriptedHttpServer : public QObject {
    Q_OBJECT
public:
    // Called on a connection thread, possibly on several at once.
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
    // Content-Length, or by a chunk size as the chunks arrive) is answered
    // 413 without its body being read; the connection is then closed. Such
    // a request is neither recorded nor handled. Applies to connections
    // accepted after the call.
    static constexpr qsizetype defaultMaxBodySize = 1024 * 1024;
    void setMaxBodySize(qsizetype bytes);
    qsizetype maxBodySize() const;
    // What such a request gets; a plain-text 413 naming the limit by default.
    void setOversizedBodyReply(const ScriptedReply &reply);

    QList<RecordedRequest> requests() const;
    int requestCount() const;
    void clearRequests();
    // Waits for the number-th request (1-based) since the last clear, running
    // the caller's event loop meanwhile, so a client on that loop can send it.
    std::optional<RecordedRequest> waitForRequest(int number, int timeoutMs = 5000);

Q_SIGNALS:
    // Emitted on a connection thread each time a request has been recorded.
    void requestRecorded(int count);

private:
    struct Connection;

    void acceptLoop();
    void serveConnection(Connection *connection);
    ScriptedReply respond(const RecordedRequest &request);
    bool pause(int ms);
    void reapFinishedConnections();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QMap<QPair<QByteArray, QByteArray>, ScriptedReply> m_replies; // (method or empty, path)
    Handler m_fallback;
    qsizetype m_maxBodySize { defaultMaxBodySize };
    std::optional<ScriptedReply> m_oversizedBodyReply;
    QList<RecordedRequest> m_requests;
    std::list<std::unique_ptr<Connection>> m_connections;
    std::thread m_acceptThread;
    int m_listenSocket { -1 };
    int m_wakePipe[2] { -1, -1 };
    quint16 m_port { 0 };
    bool m_running { false };
    bool m_stopping { false };
};
