#pragma once
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

namespace kit {

// Refuses every request, of the page or of anything it embeds, whose scheme
// kit::WebView does not load.
class WebEngineSchemeFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};

class WebEnginePage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit WebEnginePage(QObject *parent);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    WebEngineSchemeFilter m_filter;
};

} // namespace kit
