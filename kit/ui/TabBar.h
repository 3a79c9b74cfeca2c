#pragma once
#include "kit/ui/View.h"

#include <QList>
#include <functional>

namespace kit {

class TabBarItem;

// The bar of tabs along the bottom: picture, title and badge per item, the
// selected one lit.
class TabBar : public View {
    Q_OBJECT
public:
    static constexpr double height = 49;

    explicit TabBar(const QRectF &frame = {});

    void setItems(const QList<TabBarItem *> &items);
    QList<TabBarItem *> items() const { return m_items; }
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    // The rectangle of an item, in the bar's coordinates.
    QRectF rectForItem(int index) const;
    std::function<void(int index)> onTap;

protected:
    void drawRect(QPainter &painter) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QList<TabBarItem *> m_items;
    QList<QMetaObject::Connection> m_connections;
    int m_selected { -1 };
};

} // namespace kit
