/*
 * Builds the replies a scripted server answers with and supplies two parts of their wire form, the
 * encoded body and the reason phrase. The factories start from a default reply and set only what
 * differs, so the caller can still adjust the other fields. The stored body stays plain;
 * compression happens anew at each call of encodedBody.
 */
#include "http/ScriptedReply.h"

#include "http/HttpCompression.h"

ScriptedReply ScriptedReply::withBody(int status, const QByteArray &body, const QByteArray &contentType)
{
    ScriptedReply reply;
    reply.status = status;
    reply.body = body;
    // An empty content type leaves the header out altogether instead of sending it without a
    // value.
    if (!contentType.isEmpty())
        reply.headers.append({"Content-Type", contentType});
    return reply;
}

ScriptedReply ScriptedReply::redirect(const QByteArray &location, int status)
{
    ScriptedReply reply;
    reply.status = status;
    reply.headers.append({"Location", location});
    return reply;
}

ScriptedReply ScriptedReply::dropped(Drop drop, const QByteArray &body)
{
    ScriptedReply reply;
    reply.drop = drop;
    reply.body = body;
    return reply;
}

QByteArray ScriptedReply::encodedBody() const
{
    switch (encoding) {
    case Encoding::Identity:
        return body;
    case Encoding::Gzip:
        return HttpCompression::compress(body, HttpCompression::Format::Gzip);
    case Encoding::Deflate:
        return HttpCompression::compress(body, HttpCompression::Format::Zlib);
    case Encoding::RawDeflate:
        return HttpCompression::compress(body, HttpCompression::Format::Raw);
    }
    // Reached only if encoding holds none of the four named values. Leaving out a default label
    // lets the compiler warn when an enumerator is added without a case.
    return body;
}

QByteArray ScriptedReply::reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Content Too Large";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}
