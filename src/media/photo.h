#pragma once

#include <kit/net/URLConnectionDelegate.h>
#include <kit/ui/Image.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/ProgressView.h>

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace kit {
class URLConnection;
}
class photoDelegate;

// One remote picture, from the image cache or downloaded with a progress bar,
// shown scaled down to fit the view and centred; never enlarged.
class photo : public kit::ImageView, public kit::URLConnectionDelegate
{
    Q_OBJECT
public:
    // Starts loading at once when the address is not empty.
    photo(const QRectF &frame, const QString &url);
    ~photo() override;

    photoDelegate *delegate() const { return m_delegate; }
    void setDelegate(photoDelegate *delegate) { m_delegate = delegate; }

    // Shows the picture, redrawn smaller when it does not fit the view.
    void setImage(const kit::Image &image);
    // Lays the view out in a box of that size, the picture fitted and centred.
    void sizeToFit(const QSizeF &size);
    // Stops a download that still runs; nothing is reported for it.
    void cancel();

    const QString &url() const { return m_url; }
    const kit::Image &source() const { return m_source; }
    kit::ProgressView *progressView() const { return m_progressView; }
    qint64 expectedContentLength() const { return m_expectedContentLength; }

protected:
    void didReceiveResponse(kit::URLConnection *connection, int statusCode, qint64 expectedContentLength) override;
    void didReceiveData(kit::URLConnection *connection, const QByteArray &data) override;
    void didFailWithError(kit::URLConnection *connection, int code, const QString &description) override;
    void didFinishLoading(kit::URLConnection *connection) override;

private:
    void load();
    void fail();
    void removeProgressView();
    void releaseConnection();
    QRectF progressFrame(const QSizeF &box) const;

    QString m_url;
    kit::Image m_source;
    std::unique_ptr<kit::URLConnection> m_imageConnection;
    std::optional<QByteArray> m_responseData;
    QPointer<kit::ProgressView> m_progressView;
    qint64 m_expectedContentLength { -1 };
    photoDelegate *m_delegate { nullptr };
};
