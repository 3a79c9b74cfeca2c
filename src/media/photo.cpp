/*
 * Shows one picture, taken from the image cache when it is there and from the network otherwise.
 * The constructor starts the load; the connection's callbacks gather the bytes, decode them and
 * show the result, and failures go to the delegate. The decoded picture is kept apart from the
 * shown one, which may be scaled down.
 */
#include "media/photo.h"

#include "media/photoDelegate.h"
#include "ui/ImageCache.h"
#include "ui/ImageScaling.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/Timer.h>
#include <kit/net/URLConnection.h>
#include <kit/net/URLRequest.h>
#include <kit/ui/ProgressView.h>

#include <algorithm>

photo::photo(const QRectF &frame, const QString &url)
    : kit::ImageView(frame)
    , m_url(url)
{
    setUserInteractionEnabled(true);
    if (!m_url.isEmpty())
        load();
}

photo::~photo()
{
    m_delegate = nullptr;
    releaseConnection();
}

void photo::load()
{
    ImageCache &cache = ImageCache::instance();
    if (cache.isRemoteFileCached(m_url)) {
        const std::optional<QByteArray> bytes = cache.getCachedRemoteFile(m_url);
        m_source = kit::Image::fromData(bytes.value_or(QByteArray()));
        if (!m_source.isNull()) {
            setImage(m_source);
            sizeToFit(frame().size());
            return;
        }
        // Cached bytes that no longer decode: the opener sets the delegate
        // right after creating this view, so the failure is told from the
        // main loop once it can hear it.
        kit::Timer::performAfterDelay(this, 0, [this] { fail(); });
        return;
    }
    kit::URLRequest request(m_url, kit::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData, 60);
    request.setMaximumBodyLength(kit::URLConnection::maximumImageBodyLength);
    m_imageConnection = std::make_unique<kit::URLConnection>(request, this);
}

// Ends the load without telling the delegate.
void photo::cancel()
{
    releaseConnection();
    removeProgressView();
}

QRectF photo::progressFrame(const QSizeF &box) const
{
    // A box of 320 x 480 gives a bar at (60, 220), 200 wide and 50 high.
    return QRectF(60, box.height() - 260, box.width() - 120, 50);
}

void photo::didReceiveResponse(kit::URLConnection *, int statusCode, qint64 expectedContentLength)
{
    m_progressView = new kit::ProgressView(kit::ProgressView::Style::Default, progressFrame(frame().size()));
    addSubview(m_progressView);
    if (statusCode == 200) {
        // An empty but present buffer marks an accepted response; didReceiveData() drops data
        // while there is none.
        m_responseData = QByteArray();
        m_expectedContentLength = expectedContentLength;
        return;
    }
    kit::log(QStringLiteral("Error, connection cancelled : statusCode == 200 %1").arg(QStringLiteral("connection:didReceiveResponse:")));
    releaseConnection();
    removeProgressView();
    fail();
}

void photo::didReceiveData(kit::URLConnection *, const QByteArray &data)
{
    if (!m_responseData)
        return;
    m_responseData->append(data);
    if (m_progressView)
        m_progressView->setProgress(double(m_responseData->size()) / double(m_expectedContentLength));
}

void photo::didFinishLoading(kit::URLConnection *)
{
    removeProgressView();
    // Taken before releaseConnection(), which clears the buffer.
    const QByteArray bytes = m_responseData.value_or(QByteArray());
    releaseConnection();
    m_source = kit::Image::fromData(bytes);
    if (m_source.size().isEmpty()) {
        fail();
        return;
    }
    setImage(m_source);
    // Reached only by bytes that decoded, so a broken reply is not stored.
    ImageCache::instance().addRemoteFileToCache(m_url, bytes);
    sizeToFit(frame().size());
}

void photo::didFailWithError(kit::URLConnection *, int, const QString &description)
{
    releaseConnection();
    removeProgressView();
    kit::log(QStringLiteral("Error: %1").arg(description));
    fail();
}

void photo::fail()
{
    if (m_delegate)
        m_delegate->imageLoadingDidFail();
}

// Shrinks a picture that exceeds the frame and never enlarges one. A 640 x 400 picture in a 320 x
// 400 frame gets the factor min(0.5, 1) = 0.5 and is shown as 320 x 200.
void photo::setImage(const kit::Image &image)
{
    const QSizeF box = frame().size();
    const QSizeF size = image.size();
    if (image.isNull() || (size.width() <= box.width() && size.height() <= box.height())) {
        kit::ImageView::setImage(image);
        return;
    }
    const double s = std::min(box.width() / size.width(), box.height() / size.height());
    kit::ImageView::setImage(ImageScaling::scaleImage(image, QSizeF(size.width() * s, size.height() * s)));
}

void photo::sizeToFit(const QSizeF &size)
{
    // The full box must be set first: setImage() measures against the frame, which an earlier fit
    // may have shrunk to the picture.
    setFrame(QRectF(QPointF(0, 0), size));
    if (!image().isNull()) {
        // Always from the picture as decoded, so repeated layouts lose nothing.
        setImage(m_source);
        const QSizeF shown = image().size();
        // Centres the result: 320 x 200 in a box of 320 x 400 starts at y = 100.
        setFrame(QRectF((size.width() - shown.width()) / 2, (size.height() - shown.height()) / 2, shown.width(), shown.height()));
        return;
    }
    // Still loading, so only the progress bar is moved, placed by the parent's size.
    if (m_progressView && superview())
        m_progressView->setFrame(progressFrame(superview()->frame().size()));
}

void photo::removeProgressView()
{
    if (m_progressView)
        m_progressView->removeFromSuperview();
    m_progressView = nullptr;
}

void photo::releaseConnection()
{
    // Without the buffer, data that still arrives is ignored.
    m_responseData.reset();
    if (!m_imageConnection)
        return;
    m_imageConnection->cancel();
    // This may run inside the connection's own callback; it goes afterwards.
    m_imageConnection.release()->deleteLater();
}
