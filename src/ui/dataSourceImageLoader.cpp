#include "ui/dataSourceImageLoader.h"

#include "ui/DeviceDetection.h"
#include "ui/ImageCache.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/PercentEncoding.h>
#include <kit/ui/Screen.h>

namespace {
constexpr double pictureTimeoutSeconds = 60;
}

dataSourceImageLoader::~dataSourceImageLoader()
{
    m_delegate = nullptr;
}

kit::Image dataSourceImageLoader::scaledImage(const QByteArray &bytes)
{
    return kit::Image::fromPNGData(bytes, kit::Screen::scale());
}

void dataSourceImageLoader::loadImage(const QString &base, const QVariant &keyObject)
{
    m_keyObject = keyObject;
    if (base.isEmpty()) {
        connectionFailed();
        return;
    }
    const QString address = base + DeviceDetection::getImagePostfix() + QStringLiteral(".png");
    kit::log(QStringLiteral("%1 %2").arg(QStringLiteral("loadImage:forObject:"), address));
    m_url = kit::PercentEncoding::address(address);

    ImageCache &cache = ImageCache::instance();
    if (cache.isRemoteFileCached(m_url)) {
        const kit::Image image = scaledImage(cache.getCachedRemoteFile(m_url).value_or(QByteArray()));
        if (!image.isNull()) {
            if (m_delegate)
                m_delegate->dataSourceLoaderDidLoadImage(image, m_keyObject);
            return;
        }
        // A cached file that no longer decodes is fetched again.
    }
    kit::URLRequest request(m_url, kit::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData, pictureTimeoutSeconds);
    request.setMaximumBodyLength(kit::URLConnection::maximumImageBodyLength);
    makeRequest(request);
}

void dataSourceImageLoader::connectionFailed()
{
    if (m_delegate)
        m_delegate->dataSourceLoaderLoadingFail(m_keyObject);
}

void dataSourceImageLoader::connectionDidFinishLoading(kit::URLConnection *connection)
{
    // Expires with the loader, so the end of this method can tell whether finishLoading may still
    // be called.
    const std::weak_ptr<void> alive = lifeToken();
    // Copies: the delegate may release this loader from inside its callback.
    const QByteArray bytes = responseData().value_or(QByteArray());
    const QString url = m_url;
    const QVariant key = m_keyObject;
    const kit::Image image = scaledImage(bytes);
    if (image.isNull()) {
        // Bytes that are no picture are neither cached nor passed off as one.
        if (m_delegate)
            m_delegate->dataSourceLoaderLoadingFail(key);
    } else {
        if (m_delegate)
            m_delegate->dataSourceLoaderDidLoadImage(image, key);
        // Works from the local copies, since the members may be gone after the callback.
        ImageCache::instance().addRemoteFileToCache(url, bytes);
    }
    if (!alive.expired())
        finishLoading(connection);
}
