#pragma once
// The contract between kit::WebView and the engine that renders it. The engine
// lives in a module loaded on first use (see WebView), so the app itself links
// no browser engine.
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

namespace kit {

class WebViewBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~WebViewBackend() override = default;

    // The widget that shows the page; a child of the widget given to the
    // factory. Null once the engine has shut down before the view.
    virtual QWidget *widget() const = 0;
    virtual void load(const QUrl &url) = 0;
    virtual void setHtml(const QString &html, const QUrl &baseUrl) = 0;
    virtual void setContent(const QByteArray &data, const QString &mimeType, const QUrl &baseUrl) = 0;
    virtual void stop() = 0;
    // Pauses every audio and video element of the page.
    virtual void pauseMedia() = 0;
    virtual void runJavaScript(const QString &script, const std::function<void(const QVariant &)> &done) = 0;
    virtual void setTransparentBackground(bool transparent) = 0;

Q_SIGNALS:
    void loadStarted();
    void loadFinished(bool ok);
};

class WebViewBackendFactory {
public:
    virtual ~WebViewBackendFactory() = default;
    // A new backend whose widget is a child of parent; the caller owns it.
    virtual WebViewBackend *create(QWidget *parent) = 0;
};

} // namespace kit

#define KitWebViewBackendFactory_iid "org.kaldo.kit.WebViewBackendFactory/1.0"
Q_DECLARE_INTERFACE(kit::WebViewBackendFactory, KitWebViewBackendFactory_iid)
