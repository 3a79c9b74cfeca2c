/*
 * Runs one HTTP request through a Qt network manager and turns the reply's signals into a
 * delegate's callbacks. Construction starts the request; the metadata, data and finished handlers
 * pass through reportResponse() and, where there is body to hand over, deliver(). Every ending
 * goes through release(), which lets go of the reply. A cleared m_delegate marks a connection that
 * is done, and since a callback may delete the connection, the helpers return false to tell their
 * callers to stop. The synchronous call wraps the same path in a local event loop.
 */
#include "kit/net/URLConnection.h"

#include "kit/foundation/Log.h"
#include "kit/net/ContentDecoder.h"
#include "kit/net/NetworkAccess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

#include <atomic>
#include <utility>

namespace {

// For the log: the query of a GET can carry device details, so it is left out.
QString logAddress(const kit::URLRequest &request)
{
    return request.url().toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
}

// Tells an intermediate answer, which the manager follows by itself, from the final one. A 302
// with a Location header is skipped; a 302 without one, or a 304, leads nowhere and is reported as
// the response.
bool isFollowedRedirect(int status, const QNetworkReply *reply)
{
    static constexpr int redirects[] = { 301, 302, 303, 305, 307, 308 };
    return std::find(std::begin(redirects), std::end(redirects), status) != std::end(redirects)
        && reply->hasRawHeader("Location");
}

// Errors Qt raises for an HTTP status (404, 500, ...): to a connection these
// are answers like any other, reported through the response's status.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || error == QNetworkReply::ProtocolInvalidOperationError
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

// Maps Qt's error to a URLError and a fixed text; a proxy's failure counts as the matching failure
// of the server. An error with no case here, a failed TLS handshake for example, becomes
// URLErrorUnknown and keeps Qt's own text.
QPair<int, QString> describe(QNetworkReply::NetworkError error, const QString &qtDescription)
{
    switch (error) {
    case QNetworkReply::TimeoutError:
        return { kit::URLErrorTimedOut, QStringLiteral("The request timed out.") };
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        return { kit::URLErrorCannotFindHost, QStringLiteral("A server with the specified hostname could not be found.") };
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return { kit::URLErrorCannotConnectToHost, QStringLiteral("Could not connect to the server.") };
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
        return { kit::URLErrorNetworkConnectionLost, QStringLiteral("The network connection was lost.") };
    case QNetworkReply::TooManyRedirectsError:
        return { kit::URLErrorHTTPTooManyRedirects, QStringLiteral("Too many HTTP redirects.") };
    default:
        return { kit::URLErrorUnknown, qtDescription };
    }
}

QNetworkRequest networkRequest(const kit::URLRequest &request)
{
    QNetworkRequest wire(request.url());
    for (const auto &[name, value] : request.allHTTPHeaderFields())
        wire.setRawHeader(name, value);
    // Redirects from http to https are followed; one from https down to http ends the request with
    // an error instead.
    wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    wire.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
        request.cachePolicy() == kit::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData
            ? QNetworkRequest::AlwaysNetwork
            : QNetworkRequest::PreferNetwork);
    return wire;
}

// Shared by all threads, since sendSynchronousRequest() starts connections on worker threads;
// start() adds one and release() takes it off once.
std::atomic<int> running { 0 };

} // namespace

namespace kit {

int URLConnection::runningCount() { return running.load(); }

URLConnection::URLConnection(const URLRequest &request, URLConnectionDelegate *delegate, QObject *parent)
    : QObject(parent)
    , m_request(request)
    , m_delegate(delegate)
{
    start(NetworkAccess::mainThreadManager());
}

URLConnection::URLConnection(const URLRequest &request, URLConnectionDelegate *delegate, QNetworkAccessManager *manager)
    : m_request(request)
    , m_delegate(delegate)
{
    start(manager);
}

URLConnection::~URLConnection()
{
    // Cleared before release(), so that nothing set off by aborting the reply can call back about
    // a connection being destroyed.
    m_delegate = nullptr;
    release();
}

void URLConnection::cancel()
{
    m_delegate = nullptr;
    release();
}

void URLConnection::start(QNetworkAccessManager *manager)
{
    // Counted before the address is checked: the failure of a bad address also ends in release(),
    // which takes off what is added here.
    m_running = true;
    ++running;
    if (!m_request.url().isValid() || m_request.url().isRelative()) {
        // Reported from the loop, like every other outcome, never from inside the constructor.
        QMetaObject::invokeMethod(this, [this] {
            fail(URLErrorBadURL, QStringLiteral("unsupported URL"));
        }, Qt::QueuedConnection);
        return;
    }
    const QNetworkRequest wire = networkRequest(m_request);
    const QByteArray &method = m_request.httpMethod();
    // The comparison is exact: "PUT", but also "get" in small letters, goes out as a custom
    // request. GET and HEAD leave a body set on the request unsent.
    if (method == "GET")
        m_reply = manager->get(wire);
    else if (method == "POST")
        m_reply = manager->post(wire, m_request.httpBody());
    else if (method == "HEAD")
        m_reply = manager->head(wire);
    else
        m_reply = manager->sendCustomRequest(wire, method, m_request.httpBody());

    connect(m_reply, &QNetworkReply::metaDataChanged, this, &URLConnection::onMetaDataChanged);
    connect(m_reply, &QNetworkReply::readyRead, this, &URLConnection::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &URLConnection::onFinished);
    // Progress in either direction restarts the timer, so the time-out measures silence, not the
    // length of the whole transfer.
    connect(m_reply, &QNetworkReply::uploadProgress, &m_idleTimer, qOverload<>(&QTimer::start));
    connect(m_reply, &QNetworkReply::downloadProgress, &m_idleTimer, qOverload<>(&QTimer::start));
    connect(&m_idleTimer, &QTimer::timeout, this, &URLConnection::onIdleTimeout);
    m_idleTimer.setSingleShot(true);
    // Seconds to milliseconds: 0.5 gives 500, while 0 or a negative time-out gives 1.
    m_idleTimer.setInterval(qMax(1, int(m_request.timeoutInterval() * 1000)));
    m_idleTimer.start();
}

void URLConnection::onMetaDataChanged()
{
    m_idleTimer.start();
    // Without an HTTP status toInt() gives 0, and the response is left for the first data or the
    // finish to report.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status > 0 && !isFollowedRedirect(status, m_reply))
        reportResponse();
}

void URLConnection::onReadyRead()
{
    m_idleTimer.start();
    if (reportResponse())
        deliver(m_reply->readAll());
}

void URLConnection::onFinished()
{
    const QNetworkReply::NetworkError error = m_reply->error();
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An error status such as 404 passes on as a normal reply; an error of the same kind that
    // comes without any status is still a failure.
    if (error != QNetworkReply::NoError && !(status > 0 && isHttpStatusError(error))) {
        const auto [code, description] = describe(error, m_reply->errorString());
        fail(code, description);
        return;
    }
    // Reports a reply that had no body, and so no readyRead, and picks up bytes not read yet. On
    // false the connection may already be deleted, so no member may be touched.
    if (!reportResponse() || !deliver(m_reply->readAll()))
        return;
    // A compressed stream that stops early is a failure even though the transfer itself ended
    // well. A reply without body bytes, as to a HEAD, never fed the decoder and passes.
    if (m_decoder && m_decoderFed && !m_decoder->isComplete()) {
        fail(URLErrorCannotDecodeContentData, QStringLiteral("cannot decode raw data"));
        return;
    }
    release();
    if (auto *delegate = std::exchange(m_delegate, nullptr))
        delegate->didFinishLoading(this);
}

void URLConnection::onIdleTimeout()
{
    log("URLConnection timed out after %g s: %s", m_request.timeoutInterval(), qPrintable(logAddress(m_request)));
    fail(URLErrorTimedOut, QStringLiteral("The request timed out."));
}

// Reports the response once; false when the connection is done with (the
// delegate cancelled or deleted it), so the caller must not go on.
bool URLConnection::reportResponse()
{
    if (m_responseReported)
        return m_delegate != nullptr;
    // Set before the callback, so that a signal arriving while the delegate runs cannot report the
    // response twice.
    m_responseReported = true;
    const QPointer<URLConnection> self(this);
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray contentEncoding = m_reply->rawHeader("Content-Encoding");
    // Qt decodes on its own only when it chose the Accept-Encoding itself.
    if (!m_request.valueForHTTPHeaderField(QStringLiteral("Accept-Encoding")).isEmpty())
        m_decoder = ContentDecoder::forContentEncoding(contentEncoding);
    bool known = false;
    const qint64 announced = m_reply->rawHeader("Content-Length").toLongLong(&known);
    // With a Content-Encoding the announced length counts encoded bytes: a gzip body announced as
    // 900 gives -1, a plain one gives 900.
    const qint64 expected = (!contentEncoding.isEmpty() || !known) ? -1 : announced;
    const qint64 limit = m_request.maximumBodyLength();
    if (limit > 0 && expected > limit) {
        failOverLimit();
        return false;
    }
    if (m_delegate)
        m_delegate->didReceiveResponse(this, status, expected);
    // The pointer is tested first: once the delegate has deleted the connection it is null, and
    // m_delegate can no longer be read.
    return self && m_delegate;
}

// Hands a piece of body over, decoded; false when the connection is done with.
bool URLConnection::deliver(const QByteArray &raw)
{
    const qint64 limit = m_request.maximumBodyLength();
    // What this piece may still add: the decoder stops just past it.
    const qint64 room = limit > 0 ? limit - m_bodyLength : -1;
    QByteArray piece = raw;
    if (m_decoder && !raw.isEmpty()) {
        m_decoderFed = true;
        piece.clear();
        if (!m_decoder->decode(raw, piece, room)) {
            fail(URLErrorCannotDecodeContentData, QStringLiteral("cannot decode raw data"));
            return false;
        }
    }
    // With a limit of 100 and 70 bytes delivered, room is 30: a piece of 30 passes, one of 31
    // fails without being handed over.
    if (limit > 0 && piece.size() > room) {
        failOverLimit();
        return false;
    }
    m_bodyLength += piece.size();
    if (piece.isEmpty())
        return m_delegate != nullptr;
    const QPointer<URLConnection> self(this);
    if (m_delegate)
        m_delegate->didReceiveData(this, piece);
    return self && m_delegate;
}

void URLConnection::failOverLimit()
{
    fail(URLErrorDataLengthExceedsMaximum,
        QStringLiteral("resource exceeds maximum size of %1 bytes").arg(m_request.maximumBodyLength()));
}

// The exchange leaves m_delegate null, so a second ending finds nobody to tell. The log line reads
// m_request and has to come before the callback, after which the object may be gone.
void URLConnection::fail(int code, const QString &description)
{
    release();
    log("URLConnection didFailWithError %d: %s (%s)", code, qPrintable(description), qPrintable(logAddress(m_request)));
    if (auto *delegate = std::exchange(m_delegate, nullptr))
        delegate->didFailWithError(this, code, description);
}

// May be called repeatedly: the exchange on m_running keeps the count right, and a null m_reply
// skips the rest.
void URLConnection::release()
{
    if (std::exchange(m_running, false))
        --running;
    m_idleTimer.stop();
    if (QNetworkReply *reply = m_reply.data()) {
        // Cleared and disconnected before abort(), which emits finished from inside the call and
        // would otherwise re-enter onFinished(). The timer is a receiver of its own and needs its
        // own disconnect.
        m_reply = nullptr;
        reply->disconnect(this);
        disconnect(reply, nullptr, &m_idleTimer, nullptr);
        if (reply->isRunning())
            reply->abort();
        // Possibly inside one of its own signals: delete it from the loop.
        reply->deleteLater();
    }
}

QByteArray URLConnection::sendSynchronousRequest(const URLRequest &request, int *statusCode, int *errorCode, QString *errorDescription)
{
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        log("URLConnection::sendSynchronousRequest blocks the main loop: %s", qPrintable(logAddress(request)));

    class Collector : public URLConnectionDelegate {
    public:
        explicit Collector(QEventLoop &loop) : m_loop(loop) { }
        void didReceiveResponse(URLConnection *, int code, qint64) override { status = code; }
        void didReceiveData(URLConnection *, const QByteArray &piece) override { data += piece; }
        void didFailWithError(URLConnection *, int code, const QString &text) override
        {
            error = code;
            description = text;
            m_loop.quit();
        }
        void didFinishLoading(URLConnection *) override { m_loop.quit(); }

        int status { 0 };
        QByteArray data;
        int error { 0 };
        QString description;

    private:
        QEventLoop &m_loop;
    };

    // A manager works only in the thread it was made in, hence one per call. Manager, loop and
    // collector are declared before the connection and so outlive it.
    QNetworkAccessManager manager;
    NetworkAccess::configure(&manager);
    QEventLoop loop;
    Collector collector(loop);
    URLConnection connection(request, &collector, &manager);
    // Even a bad address is reported from within exec(); a quit() before it would be lost and the
    // loop would go on waiting.
    loop.exec();

    if (statusCode)
        *statusCode = collector.status;
    if (errorCode)
        *errorCode = collector.error;
    if (errorDescription)
        *errorDescription = collector.description;
    // A failure after some pieces drops them. A 404 is no failure here: its body is returned, with
    // error code 0 and status 404.
    return collector.error == 0 ? collector.data : QByteArray();
}

} // namespace kit
