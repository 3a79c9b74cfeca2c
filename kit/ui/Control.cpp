/*
 * Turns left-button presses into highlighting and taps, and runs the actions registered for an
 * event. A press highlights, dragging out and back toggles the highlight, and a release inside
 * calls tapped(), which subclasses may override.
 */
#include "kit/ui/Control.h"

#include <QMouseEvent>
#include <QPointer>

namespace kit {

Control::Control(const QRectF &frame) : View(frame) { }

void Control::addAction(ControlEvent event, const Action &action)
{
    // Empty actions are dropped here, because calling an empty std::function in sendActions()
    // would throw.
    if (action)
        m_actions.emplace_back(event, action);
}

void Control::setEnabled(bool enabled)
{
    m_enabled = enabled;
    stateChanged();
}

void Control::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    stateChanged();
}

void Control::setSelected(bool selected)
{
    m_selected = selected;
    stateChanged();
}

void Control::sendActions(ControlEvent event)
{
    // An action may remove or delete this control; run from a copy and stop
    // when the control is gone.
    QPointer<Control> guard(this);
    // Since a copy is walked, actions added during the run wait for the next event, and removed
    // ones still run this time.
    const auto actions = m_actions;
    for (const auto &[kind, action] : actions) {
        if (!guard)
            return;
        if (kind == event)
            action(this);
    }
}

void Control::mousePressEvent(QMouseEvent *event)
{
    if (!m_enabled || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setHighlighted(true);
    event->accept();
}

void Control::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_enabled) {
        event->ignore();
        return;
    }
    setHighlighted(rect().contains(event->position().toPoint()));
}

void Control::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_enabled || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const bool inside = rect().contains(event->position().toPoint());
    // The highlight is cleared before tapped(), whose actions may delete the control; nothing
    // touches it afterwards.
    setHighlighted(false);
    if (inside)
        tapped();
}

} // namespace kit
