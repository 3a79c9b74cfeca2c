#pragma once

#include "KaldoBackend.h"
#include "MediaLibrary.h"
#include "TaskFault.h"
#include "http/ScriptedHttpServer.h"

#include <QHash>
#include <memory>
#include <mutex>
#include <optional>

// The sample data server: the protocol at POST "/app/football/tavrin.php/",
// the push registration at GET "/app/football/tavrin_apns.php", and the
// pictures, videos, anthems and pages the season names, all on the scripted
// loopback server. Tests run it in-process on an ephemeral port; the
// kaldo-server executable runs it on a given one.
class KaldoServer
{
public:
    struct Options
    {
        QString dataDir = QStringLiteral(KALDO_SERVER_DATA_DIR);
        quint16 port = 0;                 // 0 picks a free port
        std::optional<qint64> nowSecs;    // fixes the clock; the system clock otherwise
        QString publicBaseUrl;            // the start of media addresses; "http://127.0.0.1:<port>" when empty
        bool logRequests = false;         // one line per request on the "kaldo.server" category
        bool recordRequests = true;       // keep the record of requests (tests read it); off for a long run
        int maxConnections = ScriptedHttpServer::defaultMaxConnections;
        int readTimeoutMs = ScriptedHttpServer::defaultReadTimeoutMs;
    };

    static constexpr const char *dataPath = "/app/football/tavrin.php/";
    static constexpr const char *pushPath = "/app/football/tavrin_apns.php";

    KaldoServer();
    explicit KaldoServer(const Options &options);
    ~KaldoServer();

    // Listens and loads the season; false with errorString() when either fails.
    bool start();
    void stop();
    QString errorString() const { return m_error; }
    quint16 port() const { return m_http.port(); }
    QString baseUrl() const { return m_baseUrl; }
    QString dataUrl() const { return m_baseUrl + QLatin1String(dataPath); }

    // Valid after a successful start.
    KaldoBackend &backend() { return *m_backend; }
    ServerClock &clock() { return m_backend->clock(); }
    Accounts &accounts() { return m_backend->accounts(); }
    // The scripted server below: the record of every request, and replies per path for media faults.
    ScriptedHttpServer &http() { return m_http; }

    void setTaskFault(const QString &task, const TaskFault &fault);
    void clearTaskFault(const QString &task);
    void clearTaskFaults();

private:
    ScriptedReply answer(const RecordedRequest &request);
    ScriptedReply answerData(const RecordedRequest &request);
    ScriptedReply answerPushRegistration(const RecordedRequest &request);
    ScriptedReply answerMedia(const RecordedRequest &request);
    std::optional<TaskFault> takeFault(const QString &task);

    Options m_options;
    QString m_error;
    QString m_baseUrl;
    ScriptedHttpServer m_http;
    std::unique_ptr<KaldoBackend> m_backend;
    std::unique_ptr<MediaLibrary> m_media;
    std::mutex m_mutex;               // one protocol request at a time; guards the faults too
    QHash<QString, TaskFault> m_faults;
};
