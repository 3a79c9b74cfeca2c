#pragma once
#include "kit/ui/Control.h"

namespace kit {

// An on/off switch. A tap flips it and runs the value-changed actions;
// setOn() in code changes the look only and fires nothing.
class Switch : public Control {
    Q_OBJECT
public:
    explicit Switch(const QRectF &frame = {});

    bool isOn() const { return m_on; }
    void setOn(bool on, bool animated = false);

protected:
    void tapped() override;
    void drawRect(QPainter &painter) override;

private:
    bool m_on { false };
};

} // namespace kit
