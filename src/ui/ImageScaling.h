#pragma once
// Fitting a picture into a box of points at the screen's scale.
#include <kit/ui/Image.h>

#include <QSizeF>

class ImageScaling {
public:
    // A new picture measuring box points: fitted to the box's height, then
    // to its width (each step from the picture's own size, so the second
    // wins), drawn from the top-left corner; a picture smaller than the box
    // is stretched over all of it.
    static kit::Image scaleImage(const kit::Image &image, const QSizeF &box);
    // The drawn size in pixels for a picture of imageSize inside a box of
    // boxPixels.
    static QSizeF drawnSize(const QSizeF &imageSize, const QSizeF &boxPixels);
};
