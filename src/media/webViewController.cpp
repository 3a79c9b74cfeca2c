#include "media/webViewController.h"

#include "media/mediaLayout.h"
#include "media/videoCache.h"
#include "ui/DeviceDetection.h"
#include "ui/UINoContentView.h"

#include <kit/foundation/Dates.h>
#include <kit/foundation/Log.h>
#include <kit/foundation/NotificationCenter.h>
#include <kit/foundation/Paths.h>
#include <kit/foundation/Strings.h>
#include <kit/media/MoviePlayerViewController.h>
#include <kit/media/WebView.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/View.h>

// The web view exists before the screen's view does, so webView and loadRequest can be used ahead
// of loadView. m_webView is set from m_ownedWebView and must stay declared after it.
webViewController::webViewController()
    : m_ownedWebView(std::make_unique<kit::WebView>())
    , m_webView(m_ownedWebView.get())
{
    m_webView->setDelegate(this);
    setHidesBottomBarWhenPushed(true);
}

// Only stores the link; loading waits for loadView, which leaves time to call setType.
std::shared_ptr<webViewController> webViewController::initWithLink(const QString &link)
{
    auto controller = create<webViewController>();
    controller->m_url = link;
    return controller;
}

std::shared_ptr<webViewController> webViewController::initWithHTML(const QString &html)
{
    auto controller = create<webViewController>();
    controller->m_htmlstring = html;
    return controller;
}

// The pointer is null when a movie or an empty state has replaced the web view. Otherwise the
// delegate is cleared, since the web view may be destroyed after this object's own part is gone.
webViewController::~webViewController()
{
    if (!m_webView)
        return;
    if (m_webView->isLoading())
        m_webView->stopLoading();
    m_webView->setDelegate(nullptr);
}

bool webViewController::isVideoLink(const QString &link)
{
    return kit::Paths::pathExtension(kit::Paths::lastPathComponent(link)) == QLatin1String("mp4");
}

void webViewController::loadRequest(const QString &link)
{
    m_webView->loadRequest(QUrl(link));
}

void webViewController::loadView()
{
    auto *root = new kit::View(mediaScreenFrame());
    setView(root);
    m_webView->setFrame(root->bounds());
    // From here the root view owns the web view, and m_webView is the only handle left on it.
    root->addSubview(m_ownedWebView.release());
    kit::log(QStringLiteral("url = %1").arg(m_url));

    if (!m_url.isEmpty()) {
        if (!isVideoLink(m_url)) {
            loadRequest(m_url);
            return;
        }
        QUrl movie;
        if (videoCache::instance().isRemoteFileCached(m_url)) {
            movie = QUrl::fromLocalFile(videoCache::instance().getCachedRemoteFilePath(m_url));
            // Under the movie player the web view would only show an empty
            // page; it goes, as it does for the save offer.
            takeOutWebView();
        } else {
            // Strict parsing makes a malformed link, such as one with a raw space, invalid. The
            // screen then shows the empty state with neither a save button nor a player.
            movie = QUrl(m_url, QUrl::StrictMode);
            if (movie.isValid()) {
                // The button sits in this screen's own navigation item, so a strong pointer in its
                // handler would keep the screen alive for good.
                const std::weak_ptr<webViewController> self = std::static_pointer_cast<webViewController>(shared_from_this());
                navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Save,
                    [self](kit::BarButtonItem *) {
                        if (const auto screen = self.lock())
                            screen->rightBarButtonItemDidPress();
                    }));
            }
            showEmptyState(QStringLiteral("NSLocalizedStringWebControllerYouCanSaveVideo"), 0);
        }
        if (movie.isValid()) {
            auto player = create<kit::MoviePlayerViewController>(movie);
            player->view()->setBackgroundColor(kit::Color::blackColor());
            presentModalViewController(player, true);
        }
        return;
    }
    if (!m_htmlstring.isNull()) {
        m_webView->loadHTMLString(m_htmlstring, QUrl());
        return;
    }
    // The two numberings cross: TypeVideo (2) becomes 1, TypeNews (1) becomes 2, and other types
    // become 0.
    const int emptyType = m_type == TypeVideo ? 1 : m_type == TypeNews ? 2 : 0;
    showEmptyState(QStringLiteral("NSLocalizedStringWebControllerNoContent"), emptyType);
}

// Needs a web view that is still there, so it may run only once; each path through loadView calls
// it at most once, directly or through showEmptyState.
void webViewController::takeOutWebView()
{
    // Taken out of the root view, the web view goes for good.
    m_webView->setDelegate(nullptr);
    m_webView->removeFromSuperview();
    m_webView = nullptr;
}

// Takes its size from view(), so the root view must be set before this is called.
void webViewController::showEmptyState(const QString &textKey, int type)
{
    takeOutWebView();
    m_noContentView = new UINoContentView(view()->bounds());
    m_noContentView->setType(type);
    m_noContentView->setText(kit::Strings::localized(textKey));
    view()->addSubview(m_noContentView);
}

void webViewController::webViewDidStartLoad(kit::WebView *)
{
    m_networking.begin();
}

void webViewController::stopNetworking()
{
    // A load the web view refuses outright fails without having started:
    // only what this screen counted up is counted down.
    m_networking.end();
}

void webViewController::webViewDidFinishLoad(kit::WebView *)
{
    stopNetworking();
    // The title arrives through a callback, so the screen may keep its old one for a moment after
    // the load has ended.
    m_webView->evaluateJavaScript(QStringLiteral("document.title"), [this](const QString &title) { setTitle(title); });
}

void webViewController::webViewDidFailLoadWithError(kit::WebView *, const QString &)
{
    stopNetworking();
}

void webViewController::rightBarButtonItemDidPress()
{
    kit::AlertView::show(std::make_unique<kit::AlertView>(QString(), kit::Strings::localized(QStringLiteral("NSLocalizedStringSaveVideoInTheGallery")),
        this, kit::Strings::localized(QStringLiteral("UIAlertViewCancelButtonTitle")),
        QStringList { kit::Strings::localized(QStringLiteral("UIAlertViewOKButtonTitle")) }));
}

void webViewController::clickedButtonAtIndex(kit::AlertView *, int buttonIndex)
{
    // Popping may release this screen; it stays alive until this returns.
    const auto keepAlive = shared_from_this();
    if (buttonIndex == 1) {
        QString name = title();
        // A screen without a title names the video after the current date and time, so the
        // Downloads row is not blank.
        if (name.isEmpty())
            name = kit::Dates::defaultText(kit::Dates::now());
        // The Downloads tab reads exactly these two keys from the notification's object.
        const QVariantMap video { { QStringLiteral("video_url"), m_url }, { QStringLiteral("video_name"), name } };
        kit::NotificationCenter::defaultCenter().postOnMainThreadAndWait(QStringLiteral("NSNotificationSaveVideoInGallery"), video, this);
    }
    // Both answers leave the screen; Cancel only skips the notification.
    if (kit::NavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

bool webViewController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void webViewController::viewDidLayoutSubviews()
{
    // The stack places the root view below the bars; the page or the
    // empty state fills it, in the orientation it now has.
    if (m_webView)
        m_webView->setFrame(view()->bounds());
    if (m_noContentView)
        m_noContentView->setFrame(view()->bounds());
}
