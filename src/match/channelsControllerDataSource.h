#pragma once
// The channels of one reply, with their logos as they arrive.
#include "match/Channel.h"
#include "match/rowImageDownloads.h"
#include "ui/dataSourceImageLoaderDelegate.h"

#include <kit/ui/Image.h>

#include <QList>
#include <QVariantList>
#include <memory>

class channelsControllerDataSourceDelegate {
public:
    virtual ~channelsControllerDataSourceDelegate() = default;
    virtual void imageDidLoad(int row) = 0;
};

class channelsControllerDataSource : public dataSourceImageLoaderDelegate {
public:
    // Keeps the channels in order.
    explicit channelsControllerDataSource(const QList<std::shared_ptr<Channel>> &channelsArray);

    channelsControllerDataSourceDelegate *delegate() const { return m_delegate; }
    void setDelegate(channelsControllerDataSourceDelegate *delegate) { m_delegate = delegate; }

    int numberOfChannels() const { return int(m_channelsArray.size()); }
    // None, with a log line, for a row out of range.
    std::shared_ptr<Channel> channelForNumber(int row) const;
    // The no-channel picture for a channel without a logo address, else the
    // row's loaded logo, or none while it is not loaded.
    kit::Image getChannelImageWithNumber(int row) const;
    static kit::Image getPlaceholderImage();
    static kit::Image getEmptyImage();
    // Starts the row's logo download unless one runs or the logo is here.
    void loadChannelImageWithNumber(int row);

    void dataSourceLoaderDidLoadImage(const kit::Image &image, const QVariant &keyObject) override;
    void dataSourceLoaderLoadingFail(const QVariant &keyObject) override;

private:
    QList<std::shared_ptr<Channel>> m_channelsArray;
    rowImageDownloads m_images { this };
    channelsControllerDataSourceDelegate *m_delegate { nullptr };
};
