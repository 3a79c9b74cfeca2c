#pragma once
#include "kit/ui/View.h"

class QTimer;

namespace kit {

// A spinning wheel. With hidesWhenStopped (the default) it shows only while
// animating; without, it stays visible, still, when stopped.
class ActivityIndicatorView : public View {
    Q_OBJECT
public:
    enum class Style { WhiteLarge, White, Gray };

    explicit ActivityIndicatorView(Style style = Style::White);

    Style style() const { return m_style; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

protected:
    void drawRect(QPainter &painter) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateTimer();

    Style m_style;
    bool m_animating { false };
    bool m_hidesWhenStopped { true };
    int m_step { 0 };
    QTimer *m_timer { nullptr };
};

} // namespace kit
