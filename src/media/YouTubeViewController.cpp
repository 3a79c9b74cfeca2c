/*
 * Shows one linked page in a web view that the constructor creates and loadView places in the root
 * view. The link is requested only after that, and an empty link requests nothing. On destruction
 * the page's content is swapped first, then the delegate is cleared.
 */
#include "media/YouTubeViewController.h"

#include <kit/media/WebView.h>
#include <kit/ui/Bundle.h>
#include <kit/ui/Screen.h>
#include <kit/ui/View.h>

#include <QFile>

YouTubeViewController::YouTubeViewController(const QString &link)
    : m_url(link)
    , m_ownedWebView(std::make_unique<kit::WebView>())
    , m_webView(m_ownedWebView.get())
{
    setHidesBottomBarWhenPushed(true);
}

YouTubeViewController::~YouTubeViewController()
{
    // The pointer turns null once the web view has been destroyed, and then nothing is left to
    // stop.
    if (!m_webView)
        return;
    stopPlayback();
    m_webView->setDelegate(nullptr);
}

void YouTubeViewController::stopPlayback()
{
    // Replacing the page's content is what stops its player.
    m_webView->setHidden(true);
    QFile file(kit::Bundle::pathForResource(stopVideoResourceName()));
    if (file.open(QIODevice::ReadOnly))
        m_webView->loadData(file.readAll(), QStringLiteral("video/mp4"), kit::Bundle::urlForResource(stopVideoResourceName()));
}

void YouTubeViewController::loadRequest(const QString &link)
{
    m_webView->loadRequest(QUrl(link));
}

void YouTubeViewController::loadView()
{
    auto *root = new kit::View(kit::Screen::bounds());
    setView(root);
    m_webView->setFrame(root->bounds());
    // release() empties m_ownedWebView, while m_webView keeps pointing at the adopted view.
    root->addSubview(m_ownedWebView.release());
    if (!m_url.isEmpty())
        loadRequest(m_url);
}

bool YouTubeViewController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return orientation == kit::InterfaceOrientation::Portrait;
}
