#pragma once
#include "kit/ui/Control.h"

namespace kit {

// A value between a minimum and a maximum set by dragging the thumb; the
// value-changed actions run on every change while dragging. setValue() in
// code fires nothing.
class Slider : public Control {
    Q_OBJECT
public:
    explicit Slider(const QRectF &frame = {});

    double value() const { return m_value; }
    void setValue(double value, bool animated = false);
    double minimumValue() const { return m_minimum; }
    void setMinimumValue(double minimum);
    double maximumValue() const { return m_maximum; }
    void setMaximumValue(double maximum);
    bool isContinuous() const { return m_continuous; }
    void setContinuous(bool continuous) { m_continuous = continuous; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void drawRect(QPainter &painter) override;

private:
    void moveTo(double x);
    double m_value { 0 };
    double m_minimum { 0 };
    double m_maximum { 1 };
    bool m_continuous { true };
    bool m_tracking { false };
};

} // namespace kit
