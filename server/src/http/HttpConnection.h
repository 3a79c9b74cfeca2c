#pragma once

#include "http/RecordedRequest.h"
#include "http/ScriptedReply.h"

#include <functional>

// Serves the requests of one accepted socket, one after the other (HTTP/1.1
// keep-alive), until the peer closes, a reply ends the connection, or the
// server stops. Runs on its own thread; it does not own the socket.
class HttpConnection {
public:
    using Responder = std::function<ScriptedReply(const RecordedRequest &)>;
    using Pause = std::function<bool(int ms)>; // false when the server is stopping

    HttpConnection(int socket, Responder responder, Pause pause);
    void serve();

private:
    bool readRequest(RecordedRequest &request);
    bool readBody(RecordedRequest &request);
    bool writeReply(const RecordedRequest &request, const ScriptedReply &reply);
    bool fill();
    bool send(const QByteArray &bytes);

    int m_socket { -1 };
    Responder m_responder;
    Pause m_pause;
    QByteArray m_buffer;
};
