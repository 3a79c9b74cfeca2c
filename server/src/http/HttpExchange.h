#pragma once

#include "http/RecordedRequest.h"
#include "http/ScriptedReply.h"

#include <QString>

#include <optional>

struct MHD_Connection;
class ScriptedHttpServer;

// One request and its reply on a library connection: created when the
// request line arrives (with the target exactly as sent), fed by every call
// of the library's access handler, and freed when the request is done.
class HttpExchange {
public:
    HttpExchange(ScriptedHttpServer &server, MHD_Connection *connection, const QByteArray &target);

    // One call of the access handler; the result is the library's MHD_Result.
    int handle(const char *method, const char *version, const char *uploadData, size_t *uploadDataSize);

private:
    enum class Stage { Head, Body, Delayed, Replied };

    int readHead(const char *method, const char *version);
    int readBody(const char *uploadData, size_t *uploadDataSize);
    int answer();
    void logRefusal(int status, const QString &why) const;
    int refuse(const ScriptedReply &reply, const QString &why);
    int refuseMidBody(const ScriptedReply &reply, const QString &why);
    bool validHead(QString *why) const;
    int send(const ScriptedReply &reply, bool closeAfterwards = false);

    ScriptedHttpServer &m_server;
    MHD_Connection *m_connection;
    RecordedRequest m_request;
    Stage m_stage { Stage::Head };
    std::optional<ScriptedReply> m_delayedReply;
    bool m_refusedMidBody { false };
    qint64 m_discarded { 0 }; // body bytes read and dropped after a refusal
};
