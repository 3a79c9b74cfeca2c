#pragma once
#include "kit/ui/View.h"

#include <QList>
#include <functional>
#include <memory>

namespace kit {

class BarButton;
class BarButtonItem;
class Label;
class NavigationItem;

// The bar at the top of a navigation stack: back button, left item, title
// (or title view), right item, in the bar's tint.
class NavigationBar : public View {
    Q_OBJECT
public:
    static constexpr double portraitHeight = 44;
    static constexpr double landscapeHeight = 32;

    explicit NavigationBar(const QRectF &frame = {});

    Color tintColor() const { return m_tint; }
    void setTintColor(const Color &tint);

    // Shows an item; backTitle empty means no back button.
    void showItem(NavigationItem *item, const QString &backTitle);
    NavigationItem *topItem() const { return m_item; }
    QString title() const;
    BarButton *backButton() const { return m_backButton; }
    BarButton *leftButton() const { return m_leftButton; }
    BarButton *rightButton() const { return m_rightButton; }
    std::function<void()> onBack;

    // The glossy tinted background bars share.
    static void drawTintedBackground(QPainter &painter, const QRectF &box, const Color &tint);

protected:
    void layoutSubviews() override;
    void drawRect(QPainter &painter) override;

private:
    void rebuild();
    Color m_tint { Color::rgb(109, 132, 162) };
    NavigationItem *m_item { nullptr };
    QString m_backTitle;
    BarButton *m_backButton { nullptr };
    BarButton *m_leftButton { nullptr };
    BarButton *m_rightButton { nullptr };
    Label *m_titleLabel { nullptr };
    QMetaObject::Connection m_itemConnection;
};

} // namespace kit
