#pragma once
// The view above a list's first row that a pull down reveals: a status text,
// an arrow that turns once the pull is far enough, and a spinner while the
// list reloads. It changes only when its owner tells it to.
#include <kit/ui/View.h>

namespace kit {
class ActivityIndicatorView;
class ImageView;
class Label;
}

class RefreshTableHeaderView : public kit::View {
    Q_OBJECT
public:
    // The texts setStatus() chooses from.
    enum Status : int { StatusPullToRefresh = 0, StatusReleaseToRefresh = 1, StatusLoading = 2 };

    // initWithFrame:
    explicit RefreshTableHeaderView(const QRectF &frame);

    // 0, 1 or 2 choose a text; any other value leaves the text as it is.
    void setStatus(int status);
    // Turns the arrow by half a turn (over 0.18 s when animated); each call
    // is a toggle.
    void flipImageAnimated(bool animated);
    // On: spinner running, arrow hidden, the loading text. Off: spinner
    // stopped, arrow shown, the text kept.
    void toggleActivityView(bool on);
    bool isFlipped() const { return m_isFlipped; }

    kit::Label *statusLabel() const { return m_statusLabel; }
    kit::ImageView *arrowImage() const { return m_arrowImage; }
    kit::ActivityIndicatorView *activityView() const { return m_activityView; }

protected:
    void drawRect(QPainter &painter) override;
    // Made wider or narrower (the list turned), the text stays centred.
    void layoutSubviews() override;

private:
    kit::Label *m_statusLabel { nullptr };
    kit::ImageView *m_arrowImage { nullptr };
    kit::ActivityIndicatorView *m_activityView { nullptr };
    bool m_isFlipped { false };
};
