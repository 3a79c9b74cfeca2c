/*
 * Serves the channels of one reply by row number and collects their logos. The row is the key
 * throughout: a download starts under it, the loader's callbacks return it as keyObject, and the
 * delegate is told which row to redraw. The channel list does not change after construction, so a
 * row keeps standing for the same channel.
 */
#include "match/channelsControllerDataSource.h"

#include "match/matchTables.h"
#include "ui/DeviceDetection.h"


channelsControllerDataSource::channelsControllerDataSource(const QList<std::shared_ptr<Channel>> &channelsArray)
    : m_channelsArray(matchTables::keepRecords(channelsArray, "-[channelsControllerDataSource initWithChannelsArray:]"))
{
}

std::shared_ptr<Channel> channelsControllerDataSource::channelForNumber(int row) const
{
    if (row < 0 || row >= m_channelsArray.size()) {
        matchTables::logOutOfRange(row, m_channelsArray.size(), "-[channelsControllerDataSource channelForNumber:]");
        return nullptr;
    }
    return m_channelsArray.at(row);
}

kit::Image channelsControllerDataSource::getChannelImageWithNumber(int row) const
{
    const std::shared_ptr<Channel> channel = channelForNumber(row);
    // Without an address no logo can arrive, so the picture is given at once and the row does not
    // look like one still loading.
    if (channel && channel->channel_image().isEmpty())
        return getEmptyImage();
    return m_images.image(row);
}

kit::Image channelsControllerDataSource::getPlaceholderImage()
{
    return kit::Image::named(QStringLiteral("images.bundle/no-channel%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina()));
}

kit::Image channelsControllerDataSource::getEmptyImage()
{
    return getPlaceholderImage();
}

void channelsControllerDataSource::loadChannelImageWithNumber(int row)
{
    const std::shared_ptr<Channel> channel = channelForNumber(row);
    // Scrolling asks for the same rows repeatedly, so a running or finished download is not
    // started again.
    if (!channel || m_images.isDownloading(row) || m_images.hasImage(row))
        return;
    m_images.start(row, channel->channel_image());
}

void channelsControllerDataSource::dataSourceLoaderDidLoadImage(const kit::Image &image, const QVariant &keyObject)
{
    const int row = keyObject.toInt();
    if (m_images.received(row, image) && m_delegate)
        m_delegate->imageDidLoad(row);
}

void channelsControllerDataSource::dataSourceLoaderLoadingFail(const QVariant &keyObject)
{
    // The delegate is not told of a failure, so the row on screen keeps its placeholder.
    m_images.forget(keyObject.toInt());
}
