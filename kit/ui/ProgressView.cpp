/*
 * Draws a rounded track and over it a fill as wide as the track times the stored fraction, which
 * setProgress() has already limited.
 */
#include "kit/ui/ProgressView.h"

#include <QPainter>
#include <cmath>

namespace kit {

ProgressView::ProgressView(Style style, const QRectF &frame)
    : View(frame.isEmpty() ? QRectF(frame.topLeft(), QSizeF(150, 9)) : frame), m_style(style) { }

void ProgressView::setProgress(double progress)
{
    // NaN fails every comparison, so the < 0 test alone would let it through.
    if (!std::isfinite(progress) || progress < 0)
        progress = 0;
    m_progress = float(std::min(progress, 1.0));
    update();
}

void ProgressView::drawRect(QPainter &painter)
{
    const double h = std::min(9.0, bounds().height());
    // The half point at each side keeps the outline inside: a width of 150 gives a track from 0.5
    // to 149.5.
    const QRectF track(0.5, (bounds().height() - h) / 2, bounds().width() - 1, h);
    painter.setPen(QPen(QColor(120, 120, 120), 1));
    painter.setBrush(m_style == Style::Bar ? QColor(60, 70, 90) : QColor(245, 245, 245));
    painter.drawRoundedRect(track, h / 2, h / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_style == Style::Bar ? QColor(230, 230, 230) : QColor(40, 110, 220));
    painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * m_progress, track.height()), h / 2, h / 2);
}

} // namespace kit
