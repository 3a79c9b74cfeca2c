#pragma once

#include <QByteArray>
#include <QString>

namespace kit {

class URLConnection;

// Error codes a connection fails with, the platform's own numbers.
enum URLError : int {
    URLErrorUnknown = -1,
    URLErrorCancelled = -999,
    URLErrorBadURL = -1000,
    URLErrorTimedOut = -1001,
    URLErrorCannotFindHost = -1003,
    URLErrorCannotConnectToHost = -1004,
    URLErrorNetworkConnectionLost = -1005,
    URLErrorHTTPTooManyRedirects = -1007,
    URLErrorCannotDecodeContentData = -1016,
    URLErrorDataLengthExceedsMaximum = -1103,
};

// Told about a connection's progress, always on the main loop, never from
// inside the call that started or cancelled it. The delegate may delete the
// connection in any of these. Every callback is optional.
class URLConnectionDelegate {
public:
    virtual ~URLConnectionDelegate() = default;

    // Once, for the final response after redirects. expectedContentLength is
    // the body's announced length, -1 when unknown (chunked replies, and
    // compressed ones, whose decoded length cannot be known in advance).
    virtual void didReceiveResponse(URLConnection *, int /*statusCode*/, qint64 /*expectedContentLength*/) { }
    // Each piece of the (decoded) body, in order.
    virtual void didReceiveData(URLConnection *, const QByteArray & /*data*/) { }
    // The last callback of a failed connection: a network error or a time-out.
    virtual void didFailWithError(URLConnection *, int /*code*/, const QString & /*description*/) { }
    // The last callback of a connection that received its whole reply, whatever its status.
    virtual void didFinishLoading(URLConnection *) { }
};

} // namespace kit
