#include "kit/media/MapView.h"

#include "kit/ui/Font.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kit {

namespace {
// Measured from the tip, which marks the coordinate: the head's centre is 28 - 7 = 21 above it and
// the head's top 28.
constexpr double PinHeadRadius = 7;
constexpr double PinHeight = 28;
} // namespace

MapView::MapView(const QRectF &frame)
    : View(frame)
{
}

void MapView::setMapType(MapType type)
{
    m_mapType = type;
    update();
}

void MapView::setRegion(const CoordinateRegion &region)
{
    m_region = region;
    update();
}

void MapView::addAnnotation(const MapAnnotation &annotation)
{
    m_annotations.append(annotation);
    update();
}

void MapView::removeAllAnnotations()
{
    m_annotations.clear();
    // drawRect() looks the index up without a range check, so it must not outlive the list.
    m_selected.reset();
    update();
}

void MapView::selectAnnotation(int index)
{
    // An index out of range leaves the present selection as it is.
    if (index >= 0 && index < m_annotations.size())
        m_selected = index;
    update();
}

void MapView::deselectAnnotation()
{
    m_selected.reset();
    update();
}

QPointF MapView::pointForCoordinate(const LocationCoordinate2D &coordinate) const
{
    // A span of zero or less counts as one degree, which avoids a division by zero.
    const double latSpan = m_region.span.latitudeDelta > 0 ? m_region.span.latitudeDelta : 1;
    const double lonSpan = m_region.span.longitudeDelta > 0 ? m_region.span.longitudeDelta : 1;
    // Degrees map evenly to points. In a view 320 wide with centre 10 and span 2, longitude 10.5
    // lies at 160 + 0.25 * 320 = 240. For latitude the offset is subtracted, because y grows
    // downwards while north is up.
    const double x = width() / 2.0 + (coordinate.longitude - m_region.center.longitude) / lonSpan * width();
    const double y = height() / 2.0 - (coordinate.latitude - m_region.center.latitude) / latSpan * height();
    return { x, y };
}

QString MapView::regionText() const
{
    return QStringLiteral("%1, %2 (%3 x %4)")
        .arg(m_region.center.latitude, 0, 'f', 5)
        .arg(m_region.center.longitude, 0, 'f', 5)
        .arg(m_region.span.latitudeDelta, 0, 'f', 5)
        .arg(m_region.span.longitudeDelta, 0, 'f', 5);
}

QColor MapView::backgroundForMapType() const
{
    switch (m_mapType) {
    case MapType::Standard:
        return QColor(233, 229, 220);
    case MapType::Satellite:
        return QColor(52, 74, 56);
    case MapType::Hybrid:
        return QColor(70, 90, 72);
    }
    return QColor(233, 229, 220);
}

QRectF MapView::pinRect(int index) const
{
    const QPointF tip = pointForCoordinate(m_annotations.at(index).coordinate());
    // The pin's box with 4 points added on each side, to make it easier to hit. A tip at (100,
    // 100) gives x 89 to 111 and y 68 to 104.
    return QRectF(tip.x() - PinHeadRadius - 4, tip.y() - PinHeight - 4, 2 * PinHeadRadius + 8, PinHeight + 8);
}

void MapView::drawRect(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), backgroundForMapType());
    if (m_mapType == MapType::Hybrid) {
        // Roads and names over the picture, drawn here as a plain grid.
        p.setPen(QPen(QColor(240, 220, 120, 160), 2));
        for (int x = 40; x < width(); x += 80)
            p.drawLine(x, 0, x, height());
        for (int y = 40; y < height(); y += 80)
            p.drawLine(0, y, width(), y);
    }

    // The two darker backgrounds need white text.
    const bool dark = m_mapType != MapType::Standard;
    p.setPen(dark ? Qt::white : QColor(60, 60, 60));
    QFont small = font();
    small.setPixelSize(11);
    p.setFont(small);
    p.drawText(rect().adjusted(6, 0, -6, -6), Qt::AlignBottom | Qt::AlignLeft, regionText());

    for (int i = 0; i < m_annotations.size(); ++i) {
        const QPointF tip = pointForCoordinate(m_annotations.at(i).coordinate());
        const QPointF head(tip.x(), tip.y() - PinHeight + PinHeadRadius);
        p.setPen(QPen(QColor(90, 90, 90), 2));
        // Drawn before the head, which then covers the upper end of the needle.
        p.drawLine(tip, head);
        p.setPen(QPen(QColor(120, 0, 0), 1));
        p.setBrush(QColor(220, 30, 30));
        p.drawEllipse(head, PinHeadRadius, PinHeadRadius);
    }

    // Comes after the pin loop, so the callout lies over all pins, even those added later than the
    // selected one.
    if (m_selected) {
        const MapAnnotation &a = m_annotations.at(*m_selected);
        const QPointF tip = pointForCoordinate(a.coordinate());
        QFont bold = font();
        bold.setPixelSize(14);
        bold.setBold(true);
        const QFontMetrics titleMetrics(bold);
        const QFontMetrics subtitleMetrics(small);
        // Texts from a reply: only as much as can show is measured and drawn.
        const QString title = Font::laidOutPart(a.title());
        const QString subtitle = Font::laidOutPart(a.subtitle());
        const int textWidth = std::max(titleMetrics.horizontalAdvance(title), subtitleMetrics.horizontalAdvance(subtitle));
        // As wide as the wider text plus 10 on each side, centred on the tip. The lower edge is at
        // tip.y - 28 - 48 + 40, so 8 points stay free above the head.
        const QRectF box(tip.x() - textWidth / 2.0 - 10, tip.y() - PinHeight - 48, textWidth + 20, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 20, 220));
        p.drawRoundedRect(box, 6, 6);
        p.setPen(Qt::white);
        p.setFont(bold);
        // The 40-point box is split at 20: the title gets 3 to 20, the subtitle 20 to 37.
        p.drawText(box.adjusted(10, 3, -10, -20), Qt::AlignCenter, title);
        p.setFont(small);
        p.drawText(box.adjusted(10, 20, -10, -3), Qt::AlignCenter, subtitle);
    }
}

void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    // Topmost pin first: later annotations draw over earlier ones.
    for (int i = int(m_annotations.size()) - 1; i >= 0; --i) {
        if (pinRect(i).contains(event->position())) {
            // A second tap on the same pin closes its callout. With nothing selected the
            // comparison is false, so the pin gets selected.
            if (m_selected == i)
                deselectAnnotation();
            else
                selectAnnotation(i);
            return;
        }
    }
    // A tap that hits no pin closes the callout; the callout itself is not a target.
    deselectAnnotation();
}

} // namespace kit
