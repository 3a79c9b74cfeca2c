/*
 * Paints a row of tab items and reports which one a mouse release lands on. rectForItem() serves
 * both drawing and hit testing, so what is seen and what can be tapped agree. A tap only calls
 * onTap; the highlight moves when the owner calls setSelectedIndex(). Changes to an item's
 * contents repaint the whole bar through the connections made in setItems().
 */
#include "kit/ui/TabBar.h"

#include "kit/ui/Font.h"
#include "kit/ui/TabBarItem.h"

#include <QMouseEvent>
#include <QPainter>

namespace kit {

TabBar::TabBar(const QRectF &frame) : View(frame) { }

void TabBar::setItems(const QList<TabBarItem *> &items)
{
    // Items from the previous list must stop repainting this bar, and an item kept in the new list
    // must not end up connected twice.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_items = items;
    for (TabBarItem *item : items)
        m_connections.append(connect(item, &TabBarItem::changed, this, [this] { update(); }));
    update();
}

void TabBar::setSelectedIndex(int index)
{
    // Stored unchecked: an index that matches no item, such as -1, lights none.
    m_selected = index;
    update();
}

QRectF TabBar::rectForItem(int index) const
{
    const int count = int(m_items.size());
    if (index < 0 || index >= count)
        return {};
    // Items keep a phone-sized width and sit centred on wide bars.
    const double itemWidth = std::min(bounds().width() / count, 76.0 * (bounds().width() > 400 ? 1.4 : 1.0));
    // A 320-wide bar with five items gives each 64 and no margin. A 768-wide bar with five caps
    // them at 106.4, leaving 118 on each side.
    const double left = (bounds().width() - itemWidth * count) / 2;
    return QRectF(left + index * itemWidth, 0, itemWidth, bounds().height());
}

void TabBar::mousePressEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that accepted the press, so accepting here is what lets
    // mouseReleaseEvent() run.
    event->accept();
}

void TabBar::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < m_items.size(); ++i) {
        // The place of release alone picks the tab. A release in the side margins matches none.
        if (rectForItem(i).contains(event->position())) {
            if (onTap)
                onTap(i);
            return;
        }
    }
}

void TabBar::drawRect(QPainter &painter)
{
    const QRectF box = bounds();
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, QColor(60, 60, 60));
    gradient.setColorAt(0.5, QColor(25, 25, 25));
    gradient.setColorAt(1, QColor(0, 0, 0));
    painter.fillRect(box, gradient);
    const Font titleFont = Font::boldSystemFont(10);
    for (int i = 0; i < m_items.size(); ++i) {
        const QRectF r = rectForItem(i);
        TabBarItem *item = m_items[i];
        const bool selected = i == m_selected;
        if (selected)
            painter.fillRect(r.adjusted(2, 2, -2, -2), QColor(255, 255, 255, 40));
        if (!item->image().isNull()) {
            QSizeF size = item->image().size();
            // Shrinks to fit 30 by 30 and never enlarges: 60 by 40 becomes 30 by 20, while 20 by
            // 10 stays as it is.
            size = size.scaled(QSizeF(std::min(30.0, size.width()), std::min(30.0, size.height())), Qt::KeepAspectRatio);
            QRectF target(QPointF(0, 0), size);
            target.moveCenter(QPointF(r.center().x(), r.top() + 19));
            item->image().draw(painter, target);
            if (selected)
                painter.fillRect(target, QColor(40, 140, 255, 90));
        }
        // Set again for each item, because drawing a badge leaves its own font and pen in the
        // painter.
        painter.setFont(titleFont.toQFont());
        painter.setPen(selected ? QColor(Qt::white) : QColor(150, 150, 150));
        painter.drawText(QRectF(r.left(), r.bottom() - 15, r.width(), 13), Qt::AlignCenter, item->title());
        if (!item->badgeValue().isEmpty()) {
            const Font badgeFont = Font::boldSystemFont(12);
            // The minimum of 20 equals the badge height, so short text sits in a circle; text 18
            // wide stretches it to 30.
            const double bw = std::max(20.0, badgeFont.widthOfText(item->badgeValue()) + 12);
            const QRectF badge(r.center().x() + 4, r.top() + 2, bw, 20);
            painter.setPen(QPen(Qt::white, 1.5));
            painter.setBrush(QColor(220, 20, 20));
            painter.drawRoundedRect(badge, 10, 10);
            painter.setFont(badgeFont.toQFont());
            painter.drawText(badge, Qt::AlignCenter, item->badgeValue());
        }
    }
}

} // namespace kit
