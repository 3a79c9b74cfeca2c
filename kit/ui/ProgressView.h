#pragma once
#include "kit/ui/View.h"

namespace kit {

// A bar filled to a fraction. Any value is taken: below 0, not a number or
// infinite counts as 0, above 1 as 1.
class ProgressView : public View {
    Q_OBJECT
public:
    enum class Style { Default, Bar };

    explicit ProgressView(Style style = Style::Default, const QRectF &frame = {});

    float progress() const { return m_progress; }
    void setProgress(double progress);
    Style style() const { return m_style; }

protected:
    void drawRect(QPainter &painter) override;

private:
    Style m_style;
    float m_progress { 0 };
};

} // namespace kit
