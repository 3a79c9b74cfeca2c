/*
 * Holds a page to the schemes kit::WebView loads: navigations are checked in
 * acceptNavigationRequest(), and the requests behind them by the interceptor set at construction.
 */
#include "WebEnginePage.h"

#include "kit/media/WebView.h"

namespace kit {

void WebEngineSchemeFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // A request that is not blocked here goes on unchanged.
    if (!WebView::isLoadableScheme(info.requestUrl().scheme()))
        info.block(true);
}

WebEnginePage::WebEnginePage(QObject *parent)
    : QWebEnginePage(parent)
{
    setUrlRequestInterceptor(&m_filter);
}

bool WebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType, bool)
{
    return WebView::isLoadableScheme(url.scheme());
}

QWebEnginePage *WebEnginePage::createWindow(WebWindowType)
{
    // Pages open no windows of their own.
    return nullptr;
}

} // namespace kit
