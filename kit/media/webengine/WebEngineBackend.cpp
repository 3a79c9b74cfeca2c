#include "WebEngineBackend.h"

#include "WebEnginePage.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QWebEngineView>

#include <utility>
#include <vector>

namespace kit {

namespace {

std::vector<WebEngineBackend *> &liveBackends()
{
    static std::vector<WebEngineBackend *> backends;
    return backends;
}

// The engine and the scene graph its pages draw with shut down in the
// application's clean-up routines, and a page or view left after them
// crashes on the next call into it or in its destructor. A web view may
// well live that long (a screen released by an animation's completion as
// the application goes): its page and view go first. Clean-up routines run
// in the reverse order of their adding, so this one is added after theirs.
void releasePagesBeforeTheEngine()
{
    for (WebEngineBackend *backend : std::exchange(liveBackends(), {}))
        backend->releasePage();
}

void addReleaseAfterTheEngine()
{
    qAddPostRoutine(releasePagesBeforeTheEngine);
}

bool addedAfterTheSceneGraph = false;

} // namespace

WebEngineBackend::WebEngineBackend(QWidget *parent)
    : WebViewBackend(nullptr)
    , m_view(new QWebEngineView(parent))
{
    // The page belongs to the view, so both go with the kit view that holds them.
    m_page = new WebEnginePage(m_view);
    // The first page has started the engine, which has added its shutdown.
    static const bool afterTheEngine = (addReleaseAfterTheEngine(), true);
    (void)afterTheEngine;
    liveBackends().push_back(this);
    // The scene graph adds its shutdown when the first page's drawing
    // widget is made, just before that widget is put into the view.
    if (!addedAfterTheSceneGraph)
        m_view->installEventFilter(this);
    m_view->setPage(m_page);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->show();
    connect(m_page, &QWebEnginePage::loadStarted, this, &WebViewBackend::loadStarted);
    connect(m_page, &QWebEnginePage::loadFinished, this, &WebViewBackend::loadFinished);
}

WebEngineBackend::~WebEngineBackend()
{
    std::erase(liveBackends(), this);
    if (m_view) {
        stop();
        releasePage();
    }
}

bool WebEngineBackend::eventFilter(QObject *watched, QEvent *event)
{
    // Only the view is watched, and only until its first child widget.
    if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent *>(event)->child()->isWidgetType()) {
        if (!std::exchange(addedAfterTheSceneGraph, true))
            addReleaseAfterTheEngine();
        watched->removeEventFilter(this);
    }
    return WebViewBackend::eventFilter(watched, event);
}

void WebEngineBackend::releasePage()
{
    if (!m_page)
        return;
    m_page->disconnect(this);
    m_page = nullptr;
    delete m_view;
}

QWidget *WebEngineBackend::widget() const
{
    return m_view;
}

void WebEngineBackend::load(const QUrl &url)
{
    if (!m_page)
        return;
    m_started = true;
    m_page->load(url);
}

void WebEngineBackend::setHtml(const QString &html, const QUrl &baseUrl)
{
    if (!m_page)
        return;
    m_started = true;
    m_page->setHtml(html, baseUrl);
}

void WebEngineBackend::setContent(const QByteArray &data, const QString &mimeType, const QUrl &baseUrl)
{
    if (!m_page)
        return;
    m_started = true;
    m_page->setContent(data, mimeType, baseUrl);
}

void WebEngineBackend::stop()
{
    // A page that was never given anything has no engine behind it yet, and
    // any action on it would start one: its widget would then be put into a
    // view that may be on its way out, inside its destruction.
    if (!m_started || !m_page)
        return;
    m_page->triggerAction(QWebEnginePage::Stop);
}

void WebEngineBackend::pauseMedia()
{
    if (!m_started || !m_page)
        return;
    m_page->runJavaScript(QStringLiteral("document.querySelectorAll('audio,video').forEach(function(m){m.pause();});"));
}

void WebEngineBackend::runJavaScript(const QString &script, const std::function<void(const QVariant &)> &done)
{
    if (!m_page)
        return;
    m_page->runJavaScript(script, done);
}

void WebEngineBackend::setTransparentBackground(bool transparent)
{
    if (!m_page)
        return;
    m_page->setBackgroundColor(transparent ? Qt::transparent : Qt::white);
}

} // namespace kit
