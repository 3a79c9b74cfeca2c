/*
 * Drives page loads through the engine backend and turns their outcome into delegate calls. A load
 * call first runs beginContent(), then sets the time limit and hands the content to the backend,
 * whose loadStarted starts the timer and whose loadFinished stops it. A time-out only marks the
 * load and stops the engine; the failure is reported once loadFinished arrives. Without a backend,
 * loads fail through failSoon().
 */
#include "kit/media/WebView.h"

#include "kit/foundation/Log.h"

#include "kit/media/WebEngineLoader.h"
#include "kit/media/WebViewBackend.h"
#include "kit/media/WebViewDelegate.h"
#include "kit/net/URLRequest.h"

#include <QResizeEvent>

namespace kit {

WebView::WebView(const QRectF &frame)
    : View(frame)
{
    m_timeout.setSingleShot(true);
    // The flag is set before stop(), so a loadFinished that comes from stopping is already
    // reported as a time-out.
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        if (m_backend)
            m_backend->stop();
    });
    if (WebViewBackendFactory *factory = WebEngineLoader::factory()) {
        m_backend.reset(factory->create(this));
        m_backend->widget()->setGeometry(rect());
        connect(m_backend.get(), &WebViewBackend::loadStarted, this, &WebView::onLoadStarted);
        connect(m_backend.get(), &WebViewBackend::loadFinished, this, &WebView::onLoadFinished);
    }
}

WebView::~WebView()
{
    // Going away ends the page's work: no load goes on and no callback
    // reaches a delegate that may be gone too.
    m_delegate = nullptr;
    if (m_backend) {
        // Disconnecting comes before stop(), whose signals would otherwise reach a view that is
        // half destroyed.
        m_backend->disconnect(this);
        m_backend->stop();
    }
}

bool WebView::isLoadableScheme(const QString &scheme)
{
    const QString s = scheme.toLower();
    // An address without a scheme, such as "example.org", gives an empty string here and is
    // refused.
    return s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("about") || s == QLatin1String("data");
}

void WebView::beginContent()
{
    m_timeout.stop();
    m_timedOut = false;
    // Replacing the content must silence whatever the old page was playing.
    if (m_backend)
        m_backend->pauseMedia();
}

void WebView::loadRequest(const URLRequest &request)
{
    loadRequest(request.url(), request.timeoutInterval());
}

void WebView::loadRequest(const QUrl &url, double timeoutSeconds)
{
    beginContent();
    if (!m_backend) {
        failSoon(QStringLiteral("No web engine available"));
        return;
    }
    if (!url.isValid() || !isLoadableScheme(url.scheme())) {
        failSoon(QStringLiteral("Address not allowed: %1").arg(url.toDisplayString()));
        return;
    }
    log(QStringLiteral("WebView loadRequest: %1").arg(url.toDisplayString()));
    // Zero or a negative time-out becomes 1 ms, and 2.5 s becomes 2500. This only sets the
    // interval: the timer starts in onLoadStarted().
    m_timeout.setInterval(int(std::max(0.001, timeoutSeconds) * 1000));
    m_backend->load(url);
}

void WebView::loadHTMLString(const QString &html, const QUrl &baseUrl)
{
    beginContent();
    if (!m_backend) {
        failSoon(QStringLiteral("No web engine available"));
        return;
    }
    m_timeout.setInterval(int(DefaultTimeoutSeconds * 1000));
    m_backend->setHtml(html, baseUrl);
}

void WebView::loadData(const QByteArray &data, const QString &mimeType, const QUrl &baseUrl)
{
    beginContent();
    if (!m_backend) {
        failSoon(QStringLiteral("No web engine available"));
        return;
    }
    log(QStringLiteral("WebView loadData: %1 %2").arg(mimeType, baseUrl.toDisplayString()));
    m_timeout.setInterval(int(DefaultTimeoutSeconds * 1000));
    m_backend->setContent(data, mimeType, baseUrl);
}

void WebView::stopLoading()
{
    if (m_backend && m_loading)
        m_backend->stop();
}

void WebView::evaluateJavaScript(const QString &script, const std::function<void(const QString &)> &done)
{
    if (!m_backend) {
        // Answers from the event loop, as an engine would, and not at all if the view is gone by
        // then.
        QTimer::singleShot(0, this, [done] { done(QString()); });
        return;
    }
    QPointer<WebView> self(this);
    m_backend->runJavaScript(script, [self, done](const QVariant &result) {
        if (self)
            done(result.isValid() && !result.isNull() ? result.toString() : QString());
    });
}

void WebView::setOpaque(bool opaque)
{
    m_opaque = opaque;
    // Both the widget and the engine's page must be see-through; with either one opaque the views
    // behind stay hidden.
    setAttribute(Qt::WA_TranslucentBackground, !opaque);
    if (m_backend)
        m_backend->setTransparentBackground(!opaque);
}

void WebView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // The engine takes its widget with it when it shuts down before this view.
    if (m_backend && m_backend->widget())
        m_backend->widget()->setGeometry(rect());
}

void WebView::onLoadStarted()
{
    m_loading = true;
    m_timeout.start();
    if (m_delegate)
        m_delegate->webViewDidStartLoad(this);
}

void WebView::onLoadFinished(bool ok)
{
    // The state is settled before the delegate is called, so a delegate that asks isLoading() or
    // starts a new load finds this one over.
    m_loading = false;
    m_timeout.stop();
    if (!m_delegate)
        return;
    // A load that ran out of time counts as failed even if the engine reports success.
    if (ok && !m_timedOut) {
        m_delegate->webViewDidFinishLoad(this);
        return;
    }
    m_delegate->webViewDidFailLoadWithError(this, m_timedOut ? QStringLiteral("The request timed out") : QStringLiteral("The page could not be loaded"));
    m_timedOut = false;
}

void WebView::failSoon(const QString &error)
{
    // Deferred so that the load call returns before the delegate hears of the failure. The
    // delegate is read when the timer fires, so one cleared meanwhile is not called.
    QTimer::singleShot(0, this, [this, error] {
        if (m_delegate)
            m_delegate->webViewDidFailLoadWithError(this, error);
    });
}

} // namespace kit
