#include "kit/ui/ActivityIndicatorView.h"

#include "kit/ui/Animation.h"

#include <QPainter>
#include <QTimer>
#include <cmath>

namespace kit {

ActivityIndicatorView::ActivityIndicatorView(Style style)
    : View(QRectF(0, 0, style == Style::WhiteLarge ? 37 : 20, style == Style::WhiteLarge ? 37 : 20)), m_style(style)
{
    m_timer = new QTimer(this);
    // Twelve steps of 80 ms make one turn in 960 ms.
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
    setHidden(true);
}

void ActivityIndicatorView::startAnimating()
{
    m_animating = true;
    setHidden(false);
    updateTimer();
}

void ActivityIndicatorView::stopAnimating()
{
    m_animating = false;
    updateTimer();
    if (m_hidesWhenStopped)
        setHidden(true);
    update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // While animating, the new value is only stored; stopAnimating() applies it.
    if (!m_animating)
        setHidden(hides);
}

// The wheel turns only while it animates and can be seen: a hidden one (a
// loading row put aside for reuse, a screen no longer shown) wakes nobody.
// With animations off it stands still.
void ActivityIndicatorView::updateTimer()
{
    if (m_animating && isVisible() && Animation::enabled()) {
        if (!m_timer->isActive())
            m_timer->start();
    } else {
        m_timer->stop();
    }
}

void ActivityIndicatorView::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    updateTimer();
}

void ActivityIndicatorView::hideEvent(QHideEvent *event)
{
    View::hideEvent(event);
    updateTimer();
}

void ActivityIndicatorView::drawRect(QPainter &painter)
{
    const QRectF box = bounds();
    const double r = std::min(box.width(), box.height()) / 2;
    const QColor base = m_style == Style::Gray ? QColor(90, 90, 90) : QColor(255, 255, 255);
    for (int i = 0; i < 12; ++i) {
        const double angle = i * M_PI / 6;
        QColor c = base;
        // At step 3, spoke 3 is faintest (50) and spoke 2 brightest (50 + 11 * 17 = 237). Adding
        // 12 keeps the remainder from going negative. When stopped, the step is ignored.
        c.setAlpha(m_animating ? 50 + ((i + 12 - m_step) % 12) * 17 : 50 + i * 17);
        painter.setPen(QPen(c, std::max(1.5, r / 5), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(box.center() + QPointF(std::cos(angle) * r * 0.45, std::sin(angle) * r * 0.45),
                         box.center() + QPointF(std::cos(angle) * r * 0.9, std::sin(angle) * r * 0.9));
    }
}

} // namespace kit
