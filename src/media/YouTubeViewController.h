#pragma once

#include <kit/media/WebView.h>
#include <kit/ui/ViewController.h>

#include <QPointer>
#include <QString>

#include <memory>

// A video page shown full screen, where the page's own player plays it.
// When the screen goes, the page is replaced by a short silent video of
// ours, so a video still playing in it stops at once.
class YouTubeViewController : public kit::ViewController
{
    Q_OBJECT
public:
    explicit YouTubeViewController(const QString &link);
    ~YouTubeViewController() override;

    const QString &url() const { return m_url; }
    kit::WebView *webView() const { return m_webView; }

    void loadRequest(const QString &link);
    // Hides the page and replaces it by the shipped silent video, which stops
    // whatever the page was playing. Done when the screen goes.
    void stopPlayback();
    void loadView() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;

    // The shipped placeholder video loaded over the page when the screen goes.
    static QString stopVideoResourceName() { return QStringLiteral("stadium-stop.mp4"); }

private:
    QString m_url;
    // Owned by the screen until the root view adopts it.
    std::unique_ptr<kit::WebView> m_ownedWebView;
    QPointer<kit::WebView> m_webView;
};
