/*
 * Places a picture within the view's bounds by content mode, turns it about the centre and leaves
 * the drawing, caps included, to Image. Setters store their value and ask for a repaint; the
 * target is worked out afresh in each drawRect().
 */
#include "kit/ui/ImageView.h"

#include "kit/ui/Animation.h"

#include <QPainter>

namespace kit {

ImageView::ImageView(const QRectF &frame) : View(frame) { }

ImageView::ImageView(const Image &image) : View(QRectF(QPointF(0, 0), image.size())), m_image(image) { }

void ImageView::setImage(const Image &image)
{
    m_image = image;
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    m_contentMode = mode;
    update();
}

void ImageView::setRotation(double radians)
{
    // Shared by both routes: the animation gets it as a callback, and without one it runs once
    // with the final angle.
    auto apply = [this](const QVariant &v) {
        m_rotation = v.toDouble();
        update();
    };
    // True means the animation has taken the change over, so the final angle must not be set here.
    if (Animation::transition(this, m_rotation, radians, apply, "rotation"))
        return;
    apply(radians);
}

void ImageView::sizeToFit()
{
    setFrame(QRectF(frame().topLeft(), m_image.size()));
}

void ImageView::drawRect(QPainter &painter)
{
    if (m_image.isNull())
        return;
    const QRectF box = bounds();
    QRectF target = box;
    const QSizeF size = m_image.size();
    if (m_contentMode == ContentMode::ScaleAspectFit || m_contentMode == ContentMode::ScaleAspectFill) {
        // A 200 by 100 picture in a 100 by 100 box becomes 100 by 50 for fit, and stays 200 by 100
        // for fill, reaching past the box on both sides.
        target.setSize(size.scaled(box.size(), m_contentMode == ContentMode::ScaleAspectFit
                                                   ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding));
        target.moveCenter(box.center());
    } else if (m_contentMode == ContentMode::Center) {
        target.setSize(size);
        target.moveCenter(box.center());
    }
    painter.save();
    if (m_rotation != 0) {
        // The painter turns about its origin, so the origin is moved to the centre and back again.
        // It takes degrees: pi / 2 becomes 90.
        painter.translate(box.center());
        painter.rotate(m_rotation * 180.0 / M_PI);
        painter.translate(-box.center());
    }
    m_image.draw(painter, target);
    painter.restore();
}

} // namespace kit
