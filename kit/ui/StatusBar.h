#pragma once
#include "kit/ui/View.h"

class QTimer;

namespace kit {

// The 20-point bar across the top of the window: the time and, while the
// app is using the network, the activity indicator.
class StatusBar : public View {
    Q_OBJECT
public:
    static constexpr double height = 20;

    explicit StatusBar(const QRectF &frame = {});

    bool isNetworkActivityIndicatorVisible() const { return m_networkActivity; }
    void setNetworkActivityIndicatorVisible(bool visible);

    // The time the bar shows: hours and minutes of the app's clock, in the
    // user's locale and the app's time zone. The bar is drawn again when the
    // minute turns.
    QString clockText() const;

protected:
    void drawRect(QPainter &painter) override;

private:
    bool m_networkActivity { false };
    int m_spinnerStep { 0 };
    QTimer *m_spinner { nullptr };
    QTimer *m_clock { nullptr };

    void scheduleClock();
};

} // namespace kit
