#pragma once

#include "net/NetworkActivity.h"
#include "ui/UINoContentView.h"

#include <kit/media/WebView.h>
#include <kit/media/WebViewDelegate.h>
#include <kit/ui/AlertViewDelegate.h>
#include <kit/ui/ViewController.h>

#include <QPointer>
#include <QString>

#include <memory>

namespace kit {
class AlertView;
}

// Shows a web page from a link or from HTML text. A link to an ".mp4" file
// plays in the full-screen movie player instead (from the saved copy when
// the video cache holds one) and, while not saved yet, offers to save it to
// the Downloads tab.
class webViewController : public kit::ViewController, public kit::WebViewDelegate, public kit::AlertViewDelegate
{
    Q_OBJECT
public:
    enum Type { TypePage = 0, TypeNews = 1, TypeVideo = 2 };

    webViewController();
    ~webViewController() override;
    static std::shared_ptr<webViewController> initWithLink(const QString &link);
    // An empty text is a page; a null one (a reply without the text) is nothing to show.
    static std::shared_ptr<webViewController> initWithHTML(const QString &html);

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    const QString &url() const { return m_url; }
    const QString &htmlstring() const { return m_htmlstring; }
    kit::WebView *webView() const { return m_webView; }
    UINoContentView *noContentView() const { return m_noContentView; }

    void loadRequest(const QString &link);
    void rightBarButtonItemDidPress();

    // True when the link names an ".mp4" file: the extension of its last path
    // component, compared case-sensitively; a query after it makes it a page.
    static bool isVideoLink(const QString &link);

    void loadView() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    void viewDidLayoutSubviews() override;

    void webViewDidStartLoad(kit::WebView *webView) override;
    void webViewDidFinishLoad(kit::WebView *webView) override;
    void webViewDidFailLoadWithError(kit::WebView *webView, const QString &error) override;
    void clickedButtonAtIndex(kit::AlertView *alertView, int buttonIndex) override;

private:
    void takeOutWebView();
    void showEmptyState(const QString &textKey, int type);
    void stopNetworking();

    // Owned by the screen until the root view adopts it.
    std::unique_ptr<kit::WebView> m_ownedWebView;
    QPointer<kit::WebView> m_webView;
    QString m_url;
    QString m_htmlstring;
    int m_type { TypePage };
    QPointer<UINoContentView> m_noContentView;
    // The running load's share of the network activity.
    NetworkActivity m_networking;
};
