#pragma once
#include "kit/ui/View.h"

#include <functional>
#include <vector>

namespace kit {

enum class ControlEvent { TouchUpInside, ValueChanged, EditingChanged };

// A view that turns touches into actions. Actions run only for the user's
// touches; a value set in code fires nothing.
class Control : public View {
    Q_OBJECT
public:
    using Action = std::function<void(Control *sender)>;

    explicit Control(const QRectF &frame = {});

    void addAction(ControlEvent event, const Action &action);
    void removeAllActions() { m_actions.clear(); }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // Runs the actions of an event as a touch would.
    void sendActions(ControlEvent event);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // A touch ended inside the control.
    virtual void tapped() { sendActions(ControlEvent::TouchUpInside); }
    virtual void stateChanged() { update(); }

private:
    std::vector<std::pair<ControlEvent, Action>> m_actions;
    bool m_enabled { true };
    bool m_highlighted { false };
    bool m_selected { false };
};

} // namespace kit
