#pragma once
#include "kit/media/WebViewBackend.h"

#include <QPointer>

class QWebEngineView;

namespace kit {

class WebEnginePage;

class WebEngineBackend : public WebViewBackend {
    Q_OBJECT
public:
    explicit WebEngineBackend(QWidget *parent);
    ~WebEngineBackend() override;

    QWidget *widget() const override;
    void load(const QUrl &url) override;
    void setHtml(const QString &html, const QUrl &baseUrl) override;
    void setContent(const QByteArray &data, const QString &mimeType, const QUrl &baseUrl) override;
    void stop() override;
    void pauseMedia() override;
    void runJavaScript(const QString &script, const std::function<void(const QVariant &)> &done) override;
    void setTransparentBackground(bool transparent) override;
    // Deletes the page and its view; every later call does nothing.
    void releasePage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWebEngineView> m_view;
    // Both go with the kit view, or before it when the engine shuts down.
    QPointer<WebEnginePage> m_page;
    // Whether the page was ever given content to show.
    bool m_started { false };
};

} // namespace kit
