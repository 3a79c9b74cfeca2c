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

    // A body longer than maxBytes is never read: the request gets `refusal`
    // (413) instead of reaching the responder, and the connection closes.
    struct BodyLimit {
        qsizetype maxBytes { 0 };
        ScriptedReply refusal;
    };

    HttpConnection(int socket, Responder responder, Pause pause, BodyLimit bodyLimit);
    void serve();

private:
    enum class Read { Request, Closed, BodyTooLarge, Malformed };

    Read readRequest(RecordedRequest &request);
    Read readBody(RecordedRequest &request);
    Read readChunkedBody(RecordedRequest &request);
    bool readLine(qsizetype maxLength, qsizetype &lineEnd);
    bool writeReply(const RecordedRequest &request, const ScriptedReply &reply, bool closeAfterwards = false);
    void refuse(const RecordedRequest &request, const ScriptedReply &reply);
    bool fill();
    bool send(const QByteArray &bytes);

    int m_socket { -1 };
    Responder m_responder;
    Pause m_pause;
    BodyLimit m_bodyLimit;
    QByteArray m_buffer;
};
