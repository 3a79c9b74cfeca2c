/*
 * Sizes a picture for a box and has kit draw it into a bitmap of the box's pixel size.
 */
#include "ui/ImageScaling.h"

#include <kit/ui/Screen.h>

#include <cmath>

QSizeF ImageScaling::drawnSize(const QSizeF &imageSize, const QSizeF &boxPixels)
{
    const double w = imageSize.width();
    const double h = imageSize.height();
    QSizeF drawn = boxPixels;
    // A 100 by 400 picture in a 200 by 200 box is drawn 50 by 200.
    if (h > boxPixels.height())
        drawn = QSizeF(w * boxPixels.height() / h, boxPixels.height());
    if (w > boxPixels.width())
        drawn = QSizeF(boxPixels.width(), h * boxPixels.width() / w);
    return drawn;
}

kit::Image ImageScaling::scaleImage(const kit::Image &image, const QSizeF &box)
{
    const double scale = kit::Screen::scale();
    const QSizeF boxPixels(box.width() * scale, box.height() * scale);
    // Rounded rather than cut, so 99.9 pixels give 100.
    const QSize bitmap(int(std::lround(boxPixels.width())), int(std::lround(boxPixels.height())));
    return image.drawnInBitmap(bitmap, drawnSize(image.size(), boxPixels), scale);
}
