#pragma once
#include <kit/ui/Image.h>

#include <QVariant>

// Told the outcome of one row picture, with the key the caller chose.
class dataSourceImageLoaderDelegate {
public:
    virtual ~dataSourceImageLoaderDelegate() = default;
    virtual void dataSourceLoaderDidLoadImage(const kit::Image &image, const QVariant &keyObject) = 0;
    virtual void dataSourceLoaderLoadingFail(const QVariant &keyObject) = 0;
};
