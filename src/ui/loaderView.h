#pragma once
// The loading panel a card screen puts as its table header while it loads
// its record: a spinner and the localised "loading" text on a light grey.
#include <kit/ui/View.h>

namespace kit {
class ActivityIndicatorView;
class Label;
}

class loaderView : public kit::View {
    Q_OBJECT
public:
    explicit loaderView(const QRectF &frame);

    kit::ActivityIndicatorView *activity() const { return m_activity; }
    kit::Label *label() const { return m_label; }

private:
    kit::ActivityIndicatorView *m_activity { nullptr };
    kit::Label *m_label { nullptr };
};
