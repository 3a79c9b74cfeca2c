#include "WebEngineBackend.h"

#include "WebEnginePage.h"

#include <QWebEngineView>

namespace kit {

WebEngineBackend::WebEngineBackend(QWidget *parent)
    : WebViewBackend(nullptr)
    , m_view(new QWebEngineView(parent))
{
    // The page belongs to the view, so both go with the kit view that holds them.
    m_page = new WebEnginePage(m_view);
    m_view->setPage(m_page);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->show();
    connect(m_page, &QWebEnginePage::loadStarted, this, &WebViewBackend::loadStarted);
    connect(m_page, &QWebEnginePage::loadFinished, this, &WebViewBackend::loadFinished);
}

WebEngineBackend::~WebEngineBackend()
{
    if (m_view) {
        m_page->disconnect(this);
        stop();
        delete m_view;
    }
}

QWidget *WebEngineBackend::widget() const
{
    return m_view;
}

void WebEngineBackend::load(const QUrl &url)
{
    m_started = true;
    m_page->load(url);
}

void WebEngineBackend::setHtml(const QString &html, const QUrl &baseUrl)
{
    m_started = true;
    m_page->setHtml(html, baseUrl);
}

void WebEngineBackend::setContent(const QByteArray &data, const QString &mimeType, const QUrl &baseUrl)
{
    m_started = true;
    m_page->setContent(data, mimeType, baseUrl);
}

void WebEngineBackend::stop()
{
    // A page that was never given anything has no engine behind it yet, and
    // any action on it would start one: its widget would then be put into a
    // view that may be on its way out, inside its destruction.
    if (!m_started)
        return;
    m_page->triggerAction(QWebEnginePage::Stop);
}

void WebEngineBackend::pauseMedia()
{
    if (!m_started)
        return;
    m_page->runJavaScript(QStringLiteral("document.querySelectorAll('audio,video').forEach(function(m){m.pause();});"));
}

void WebEngineBackend::runJavaScript(const QString &script, const std::function<void(const QVariant &)> &done)
{
    m_page->runJavaScript(script, done);
}

void WebEngineBackend::setTransparentBackground(bool transparent)
{
    m_page->setBackgroundColor(transparent ? Qt::transparent : Qt::white);
}

} // namespace kit
