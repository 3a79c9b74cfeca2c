/*
 * Draws the clock in the middle of a black bar, the device model at its left and, during network
 * activity, a spinner of twelve spokes after the model. A single-shot timer repaints at each
 * minute and rearms itself, while a second timer turns the spinner by advancing m_spinnerStep.
 * Drawing just reads that state, so whatever changes it calls update().
 */
#include "kit/ui/StatusBar.h"

#include "kit/foundation/Dates.h"
#include "kit/ui/Animation.h"
#include "kit/ui/Device.h"
#include "kit/ui/Font.h"

#include <QDateTime>
#include <QPainter>
#include <QTimer>
#include <cmath>

namespace kit {

StatusBar::StatusBar(const QRectF &frame) : View(frame)
{
    setBackgroundColor(Color::rgb(0, 0, 0));
    setUserInteractionEnabled(false);
    m_spinner = new QTimer(this);
    m_spinner->setInterval(100);
    connect(m_spinner, &QTimer::timeout, this, [this] {
        m_spinnerStep = (m_spinnerStep + 1) % 12;
        update();
    });
    m_clock = new QTimer(this);
    m_clock->setSingleShot(true);
    connect(m_clock, &QTimer::timeout, this, [this] {
        update();
        scheduleClock();
    });
    scheduleClock();
}

void StatusBar::scheduleClock()
{
    // Just past the start of the next minute of the wall clock.
    constexpr qint64 minuteMs = 60 * 1000;
    // At 56 seconds past the minute this waits 4000 + 50 ms. The delay is worked out anew each
    // time, so late timers do not add up.
    m_clock->start(int(minuteMs - QDateTime::currentMSecsSinceEpoch() % minuteMs) + 50);
}

QString StatusBar::clockText() const
{
    return Dates::shortTimeText(Dates::now());
}

void StatusBar::setNetworkActivityIndicatorVisible(bool visible)
{
    if (m_networkActivity == visible)
        return;
    m_networkActivity = visible;
    // With animations off the spinner is still drawn, but stands still.
    if (visible && Animation::enabled())
        m_spinner->start();
    else
        m_spinner->stop();
    update();
}

void StatusBar::drawRect(QPainter &painter)
{
    const QRectF box = bounds();
    const Font font = Font::boldSystemFont(14);
    painter.setFont(font.toQFont());
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, clockText());
    painter.drawText(box.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Device::currentDevice().model());
    if (m_networkActivity) {
        const QPointF c(box.left() + 6 + font.widthOfText(Device::currentDevice().model()) + 14, box.center().y());
        for (int i = 0; i < 12; ++i) {
            const double angle = (i * 30.0) * M_PI / 180.0;
            // Spoke m_spinnerStep is the faintest at 60 and the one before it the brightest at 60
            // + 11 * 16 = 236. Adding 12 keeps the remainder from going negative.
            const int alpha = 60 + ((i + 12 - m_spinnerStep) % 12) * 16;
            painter.setPen(QPen(QColor(255, 255, 255, std::min(255, alpha)), 1.5, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(c + QPointF(std::cos(angle) * 3, std::sin(angle) * 3), c + QPointF(std::cos(angle) * 6.5, std::sin(angle) * 6.5));
        }
    }
}

} // namespace kit
