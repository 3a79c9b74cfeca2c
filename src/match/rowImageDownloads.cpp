#include "match/rowImageDownloads.h"

#include <QTimer>

rowImageDownloads::~rowImageDownloads()
{
    for (const auto &loader : std::as_const(m_downloaders)) {
        loader->setDelegate(nullptr);
        loader->stop();
    }
}

void rowImageDownloads::start(int row, const QString &base)
{
    const auto loader = std::make_shared<dataSourceImageLoader>(m_delegate);
    // Kept before it starts: a cached picture comes back inside loadImage,
    // and its callback then finds the loader to forget.
    m_downloaders.insert(row, loader);
    loader->loadImage(base, row);
}

void rowImageDownloads::forget(int row)
{
    const std::shared_ptr<dataSourceImageLoader> loader = m_downloaders.take(row);
    if (!loader)
        return;
    loader->setDelegate(nullptr);
    QTimer::singleShot(0, [loader] { });
}

bool rowImageDownloads::received(int row, const kit::Image &image)
{
    forget(row);
    if (image.isNull())
        return false;
    m_images.insert(row, image);
    return true;
}
