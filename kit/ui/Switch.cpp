/*
 * Keeps one on/off state and paints a pill, a round knob and a label from it. Both setOn() and a
 * tap store the state and repaint, but only the tap sends actions.
 */
#include "kit/ui/Switch.h"

#include "kit/ui/Font.h"

#include <QCoreApplication>
#include <QPainter>

namespace kit {

// Only the position of the given frame counts; the size is fixed at 94 by 27.
Switch::Switch(const QRectF &frame) : Control(QRectF(frame.topLeft(), QSizeF(94, 27))) { }

void Switch::setOn(bool on, bool)
{
    m_on = on;
    update();
}

void Switch::tapped()
{
    // Flipped before the actions are sent, so a handler that reads isOn() gets the new state.
    m_on = !m_on;
    update();
    sendActions(ControlEvent::ValueChanged);
}

void Switch::drawRect(QPainter &painter)
{
    const QRectF box = bounds().adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    painter.setBrush(m_on ? QColor(0, 127, 234) : QColor(238, 238, 238));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    // The box is 92 by 25, so the knob is 25 wide and the label has the other 67. When on, the
    // knob spans x 68 to 93.
    const QRectF knob = m_on ? QRectF(box.right() - box.height(), box.top(), box.height(), box.height())
                             : QRectF(box.left(), box.top(), box.height(), box.height());
    painter.setBrush(QColor(250, 250, 250));
    painter.drawEllipse(knob);
    painter.setFont(Font::boldSystemFont(15).toQFont());
    painter.setPen(m_on ? QColor(Qt::white) : QColor(120, 120, 120));
    const QRectF text = m_on ? QRectF(box.left(), box.top(), box.width() - box.height(), box.height())
                             : QRectF(box.left() + box.height(), box.top(), box.width() - box.height(), box.height());
    painter.drawText(text, Qt::AlignCenter, m_on ? QCoreApplication::translate("kit::Switch", "ON")
                                                 : QCoreApplication::translate("kit::Switch", "OFF"));
}

} // namespace kit
