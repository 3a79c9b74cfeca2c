#pragma once
// A web page view. The engine behind it is loaded from the kitwebengine module
// the first time a WebView is made, so an app that never shows a page never
// pays for the engine. Only http, https, about and data addresses are loaded.
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include "kit/ui/View.h"
#include <functional>
#include <memory>

namespace kit {

class URLRequest;
class WebViewBackend;
class WebViewDelegate;

class WebView : public View {
    Q_OBJECT
public:
    static constexpr double DefaultTimeoutSeconds = 60;

    explicit WebView(const QRectF &frame = {});
    ~WebView() override;

    // False when the engine module could not be loaded; the view then stays
    // blank and every load fails.
    bool hasEngine() const { return m_backend != nullptr; }

    void setDelegate(WebViewDelegate *delegate) { m_delegate = delegate; }
    WebViewDelegate *delegate() const { return m_delegate; }

    // Loads an address with the default cache policy; a load that has not
    // finished after timeoutSeconds fails.
    void loadRequest(const QUrl &url, double timeoutSeconds = DefaultTimeoutSeconds);
    // The request's address and time-out; pages are always fetched with GET.
    void loadRequest(const URLRequest &request);
    void loadHTMLString(const QString &html, const QUrl &baseUrl = QUrl());
    void loadData(const QByteArray &data, const QString &mimeType, const QUrl &baseUrl);
    bool isLoading() const { return m_loading; }
    void stopLoading();

    // Runs a script in the page and hands its result back as text (empty for
    // no result). The callback never runs once this view is gone.
    void evaluateJavaScript(const QString &script, const std::function<void(const QString &)> &done);

    // A clear background lets the views behind show through the page.
    void setOpaque(bool opaque);
    bool isOpaque() const { return m_opaque; }

    static bool isLoadableScheme(const QString &scheme);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void beginContent();
    void onLoadStarted();
    void onLoadFinished(bool ok);
    void failSoon(const QString &error);

    std::unique_ptr<WebViewBackend> m_backend;
    WebViewDelegate *m_delegate { nullptr };
    QTimer m_timeout;
    bool m_loading { false };
    bool m_timedOut { false };
    bool m_opaque { true };
};

} // namespace kit
