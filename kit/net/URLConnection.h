#pragma once

#include "kit/net/URLConnectionDelegate.h"
#include "kit/net/URLRequest.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace kit {

class ContentDecoder;

// One HTTP exchange, started as soon as it is made and reported to its
// delegate on the main loop: the final response after redirects, the body in
// pieces (decoded when the server compressed it), then a finish or a
// failure. After cancel(), or once the connection is destroyed, the delegate
// hears nothing more.
//
// A request with a maximum body length is stopped as soon as its body,
// decoded, would pass it (or its announced length does): the connection fails
// with URLErrorDataLengthExceedsMaximum and never holds more than the limit
// and one piece.
class URLConnection : public QObject {
    Q_OBJECT
public:
    // The limit of a data-server reply (JSON), counted after decoding. The
    // largest real reply, a season week, is a few KiB.
    static constexpr qint64 maximumJSONBodyLength = qint64(32) * 1024 * 1024;
    // The limit of a downloaded picture (club badges, player photos and the
    // photo viewer's pictures are at most a few hundred KiB).
    static constexpr qint64 maximumImageBodyLength = qint64(16) * 1024 * 1024;

    // The delegate is not owned; whoever owns it cancels the connection before it goes.
    URLConnection(const URLRequest &request, URLConnectionDelegate *delegate, QObject *parent = nullptr);
    ~URLConnection() override;

    void cancel();
    const URLRequest &originalRequest() const { return m_request; }
    // Connections started and not yet finished, failed or cancelled, on
    // every thread.
    static int runningCount();

    // For a worker thread: sends the request through a manager and event loop
    // of the calling thread and returns the body once the reply is complete,
    // or nothing when it failed. Never call it on the main thread.
    static QByteArray sendSynchronousRequest(const URLRequest &request, int *statusCode = nullptr,
        int *errorCode = nullptr, QString *errorDescription = nullptr);

private:
    URLConnection(const URLRequest &request, URLConnectionDelegate *delegate, QNetworkAccessManager *manager);
    void start(QNetworkAccessManager *manager);
    void onMetaDataChanged();
    void onReadyRead();
    void onFinished();
    void onIdleTimeout();
    bool reportResponse();
    bool deliver(const QByteArray &raw);
    void failOverLimit();
    void fail(int code, const QString &description);
    void release();

    URLRequest m_request;
    URLConnectionDelegate *m_delegate { nullptr };
    QPointer<QNetworkReply> m_reply;
    QTimer m_idleTimer;
    std::unique_ptr<ContentDecoder> m_decoder;
    bool m_decoderFed { false };
    qint64 m_bodyLength { 0 }; // decoded bytes handed to the delegate
    bool m_responseReported { false };
    bool m_running { false };
};

} // namespace kit
