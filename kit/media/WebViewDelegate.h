#pragma once
#include <QString>

namespace kit {

class WebView;

// Told of a web view's loads; every callback is optional.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual void webViewDidStartLoad(WebView *) {}
    virtual void webViewDidFinishLoad(WebView *) {}
    virtual void webViewDidFailLoadWithError(WebView *, const QString & /*error*/) {}
};

} // namespace kit
