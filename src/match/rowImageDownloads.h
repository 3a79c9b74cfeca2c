#pragma once
// The row pictures of one list: the pictures received, by row number, and
// the row image loader of each row whose picture is being downloaded, at
// most one per row. Shared by the lists that load pictures lazily.
#include "ui/dataSourceImageLoader.h"

#include <kit/ui/Image.h>

#include <QHash>
#include <memory>

class rowImageDownloads {
public:
    // delegate: told of each row's outcome, with the row number as key.
    explicit rowImageDownloads(dataSourceImageLoaderDelegate *delegate) : m_delegate(delegate) { }
    // Running downloads tell nobody anything more and stop.
    ~rowImageDownloads();
    rowImageDownloads(const rowImageDownloads &) = delete;
    rowImageDownloads &operator=(const rowImageDownloads &) = delete;

    bool isDownloading(int row) const { return m_downloaders.contains(row); }
    // Starts the download of base for row. A picture in the image cache is
    // reported at once, from inside this call.
    void start(int row, const QString &base);
    // Drops the finished loader of row. Called from the loader's own
    // callback, so the loader lives on until the event loop turns.
    void forget(int row);

    // A row's download ended with a picture, or none: the loader is
    // forgotten and the picture kept. True when there is a new picture.
    bool received(int row, const kit::Image &image);

    bool hasImage(int row) const { return m_images.contains(row); }
    kit::Image image(int row) const { return m_images.value(row); }

private:
    dataSourceImageLoaderDelegate *m_delegate;
    QHash<int, kit::Image> m_images;
    QHash<int, std::shared_ptr<dataSourceImageLoader>> m_downloaders;
};
