/*
 * Loads pictures from the bundle or from bytes and draws them in points, where a point is m_scale
 * pixels. The loaders report failure by returning a null picture, which size() and draw() accept,
 * so callers can pass the result on without a test. draw() either stretches the whole picture or,
 * for a copy made by stretchable(), cuts it into as many as nine pieces.
 */
#include "kit/ui/Image.h"

#include "kit/ui/Bundle.h"
#include "kit/ui/UiLog.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace kit {

// A scale of 0 or less becomes 1, because size() and draw() divide by it.
Image::Image(const QImage &pixels, double scale) : m_pixels(pixels), m_scale(scale > 0 ? scale : 1.0) { }

Image Image::named(const QString &name)
{
    const QString path = Bundle::pathForResource(name);
    if (path.isEmpty())
        return {};
    QImage pixels;
    // The bundle's pictures are PNG files, which Qt decodes itself: said so,
    // the reader asks no image plugin (each would be loaded to be asked).
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        QImageReader png(path, "png");
        png.setAutoDetectImageFormat(false);
        png.setAutoTransform(true);
        pixels = png.read();
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Reached with null pixels by names without the .png ending and by .png files the first reader
    // could not decode; this reader is free to detect the format.
    if (pixels.isNull())
        pixels = reader.read();
    if (pixels.isNull()) {
        qCDebug(kitUi) << "Image::named: cannot decode" << name << reader.errorString();
        return {};
    }
    const bool retina = name.contains(QLatin1String("@2x."));
    return Image(pixels, retina ? 2.0 : 1.0);
}

Image Image::fromPNGData(const QByteArray &bytes, double scale)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    // Bytes of another format are turned away here, before a decoder is given them.
    if (!bytes.startsWith(signature))
        return {};
    QImage pixels;
    if (!pixels.loadFromData(bytes, "PNG"))
        return {};
    return Image(pixels, scale);
}

Image Image::fromData(const QByteArray &bytes, double scale)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QImage pixels = reader.read();
    if (pixels.isNull() || pixels.width() == 0 || pixels.height() == 0)
        return {};
    return Image(pixels, scale);
}

QSizeF Image::size() const
{
    if (isNull())
        return {0, 0};
    return QSizeF(m_pixels.width() / m_scale, m_pixels.height() / m_scale);
}

Image Image::drawnInBitmap(const QSize &pixelSize, const QSizeF &drawSize, double resultScale) const
{
    if (pixelSize.isEmpty())
        return {};
    QImage bitmap(pixelSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, and the picture may cover just part of them. A null
    // picture still yields a blank bitmap of the asked size.
    bitmap.fill(Qt::transparent);
    if (!isNull()) {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), drawSize), m_pixels);
    }
    return Image(bitmap, resultScale);
}

Image Image::stretchable(int leftCapWidth, int topCapHeight) const
{
    // The caps are set on a copy, so this picture goes on drawing as before; negative caps count
    // as 0.
    Image copy = *this;
    copy.m_leftCap = std::max(0, leftCapWidth);
    copy.m_topCap = std::max(0, topCapHeight);
    copy.m_stretchable = true;
    return copy;
}

void Image::draw(QPainter &painter, const QRectF &target) const
{
    if (isNull() || target.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_stretchable || (m_leftCap == 0 && m_topCap == 0)) {
        painter.drawImage(target, m_pixels);
        painter.restore();
        return;
    }
    // Split source and target into up to three columns and rows: the caps
    // keep their size in points, the one-pixel middle stretches.
    const double s = m_scale;
    const int w = m_pixels.width();
    const int h = m_pixels.height();
    // Cuts one axis into spans, pairing source pixels with target points; it runs once for the
    // columns and once for the rows.
    auto spans = [&](int cap, int pixels, double targetStart, double targetLength) {
        struct Span { double src; double srcLen; double dst; double dstLen; };
        QList<Span> list;
        const int capPx = std::min(int(cap * s), pixels);
        // With no cap, or a cap that leaves no pixel for the middle, the axis stretches as one
        // span.
        if (cap == 0 || capPx >= pixels) {
            list.append({0, double(pixels), targetStart, targetLength});
            return list;
        }
        // What follows the middle pixel is the far cap. A 21-pixel width at scale 1 with a cap of
        // 10 has 10 pixels left over, so a 100-point target is split into 10, 80 and 10.
        const int rightPx = std::max(0, pixels - capPx - 1);
        const double capPt = capPx / s;
        const double rightPt = rightPx / s;
        const double middlePt = std::max(0.0, targetLength - capPt - rightPt);
        list.append({0, double(capPx), targetStart, capPt});
        list.append({double(capPx), 1, targetStart + capPt, middlePt});
        // A cap that ends one pixel before the edge leaves no far cap, as with 11 pixels and a cap
        // of 10 at scale 1.
        if (rightPx > 0)
            list.append({double(capPx + 1), double(rightPx), targetStart + capPt + middlePt, rightPt});
        return list;
    };
    const auto columns = spans(m_leftCap, w, target.x(), target.width());
    const auto rows = spans(m_topCap, h, target.y(), target.height());
    for (const auto &row : rows) {
        for (const auto &column : columns) {
            painter.drawImage(QRectF(column.dst, row.dst, column.dstLen, row.dstLen), m_pixels,
                              QRectF(column.src, row.src, column.srcLen, row.srcLen));
        }
    }
    painter.restore();
}

} // namespace kit
