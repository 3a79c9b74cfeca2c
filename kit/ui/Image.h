#pragma once
#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

class QPainter;

namespace kit {

// A picture with a scale (pixels per point). Null when it could not be
// found or decoded; a null picture draws nothing.
class Image {
public:
    Image() = default;
    explicit Image(const QImage &pixels, double scale = 1.0);

    // A picture from the application's bundle by resource name (the caller
    // adds the device postfix, "@2x" and such). A name ending "@2x.png" is
    // taken at scale 2. Missing or refused names give a null picture.
    static Image named(const QString &name);
    // Decodes only PNG bytes; anything else gives a null picture.
    static Image fromPNGData(const QByteArray &bytes, double scale = 1.0);
    // Decodes any image format Qt reads.
    static Image fromData(const QByteArray &bytes, double scale = 1.0);

    bool isNull() const { return m_pixels.isNull(); }
    // Size in points (pixels divided by the scale).
    QSizeF size() const;
    double scale() const { return m_scale; }
    QImage toQImage() const { return m_pixels; }

    // A new transparent bitmap of pixelSize pixels with this picture drawn at
    // (0,0) stretched to drawSize pixels; the result carries resultScale.
    Image drawnInBitmap(const QSize &pixelSize, const QSizeF &drawSize, double resultScale) const;

    // A copy whose middle column (after leftCap points) and middle row (after
    // topCap points) stretch while the caps keep their size. A cap of 0 means
    // that direction stretches as a whole.
    Image stretchable(int leftCapWidth, int topCapHeight) const;
    int leftCapWidth() const { return m_leftCap; }
    int topCapHeight() const { return m_topCap; }

    // Draws into a rectangle in points, honouring the caps.
    void draw(QPainter &painter, const QRectF &target) const;

private:
    QImage m_pixels;
    double m_scale { 1.0 };
    int m_leftCap { 0 };
    int m_topCap { 0 };
    bool m_stretchable { false };
};

} // namespace kit
