/*
 * Turns horizontal mouse positions into a value between two limits and paints the track and thumb
 * from that value. Press, move and release go through moveTo(), which insets the track by half a
 * thumb at each end as drawRect() does, so the thumb's centre follows the pointer. The setters
 * clamp and repaint without sending actions.
 */
#include "kit/ui/Slider.h"

#include <QMouseEvent>
#include <QPainter>

namespace kit {

namespace {
constexpr double thumb = 23;
}

Slider::Slider(const QRectF &frame) : Control(frame) { }

void Slider::setValue(double value, bool)
{
    // std::clamp needs its upper bound at or above the lower one. With minimum 5 and maximum 1 the
    // value becomes 5.
    m_value = std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
    update();
}

void Slider::setMinimumValue(double minimum)
{
    m_minimum = minimum;
    setValue(m_value);
}

void Slider::setMaximumValue(double maximum)
{
    m_maximum = maximum;
    setValue(m_value);
}

void Slider::moveTo(double x)
{
    const double track = std::max(1.0, bounds().width() - thumb);
    // For a width of 123 the track is 100, so x = 61.5 gives (61.5 - 11.5) / 100 = 0.5.
    const double fraction = std::clamp((x - thumb / 2) / track, 0.0, 1.0);
    const double value = m_minimum + fraction * (m_maximum - m_minimum);
    if (value == m_value)
        return;
    m_value = value;
    update();
    if (m_continuous)
        sendActions(ControlEvent::ValueChanged);
}

void Slider::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    m_tracking = true;
    moveTo(event->position().x());
}

void Slider::mouseMoveEvent(QMouseEvent *event)
{
    if (m_tracking)
        moveTo(event->position().x());
}

void Slider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    moveTo(event->position().x());
    // A slider that is not continuous reports once, after the final move, even when the value
    // ended where it began.
    if (!m_continuous)
        sendActions(ControlEvent::ValueChanged);
}

void Slider::drawRect(QPainter &painter)
{
    const QRectF box = bounds();
    const double range = m_maximum - m_minimum;
    // An empty or reversed range draws the thumb at the left end instead of dividing by zero.
    const double fraction = range > 0 ? (m_value - m_minimum) / range : 0;
    const double cx = thumb / 2 + fraction * std::max(0.0, box.width() - thumb);
    const double cy = box.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 110, 220));
    painter.drawRoundedRect(QRectF(2, cy - 4, cx, 8), 4, 4);
    painter.setBrush(QColor(200, 200, 200));
    painter.drawRoundedRect(QRectF(cx, cy - 4, box.width() - cx - 2, 8), 4, 4);
    painter.setPen(QPen(QColor(140, 140, 140), 1));
    painter.setBrush(QColor(248, 248, 248));
    painter.drawEllipse(QPointF(cx, cy), thumb / 2 - 1, thumb / 2 - 1);
}

} // namespace kit
