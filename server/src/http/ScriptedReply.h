#pragma once

#include "http/RecordedRequest.h"

// What the scripted server answers to one request. An aggregate, so a test
// can say ScriptedReply{.status = 404} or use the factories below.
struct ScriptedReply {
    enum class Encoding { Identity, Gzip, Deflate /* zlib stream, as HTTP names it */, RawDeflate };
    enum class Transfer { ContentLength, Chunked /* no Content-Length */, UntilClose /* neither: ends when the connection closes */ };
    enum class Drop { None, BeforeReply /* close without a byte of reply */, MidBody /* headers and half the body, then close */ };

    int status { 200 };
    HttpHeaderList headers;  // sent in this order, before the ones the server adds
    QByteArray body;         // before encoding
    int delayMs { 0 };       // wait this long before the first byte of the reply
    Encoding encoding { Encoding::Identity };
    Transfer transfer { Transfer::ContentLength };
    Drop drop { Drop::None };
    int chunkSize { 256 };   // size of the pieces of a chunked body

    static ScriptedReply withBody(int status, const QByteArray &body, const QByteArray &contentType = "text/plain; charset=utf-8");
    static ScriptedReply redirect(const QByteArray &location, int status = 302);
    static ScriptedReply dropped(Drop drop, const QByteArray &body = {});

    // The body as it goes on the wire (compressed when asked).
    QByteArray encodedBody() const;
    static QByteArray reasonPhrase(int status);
};
