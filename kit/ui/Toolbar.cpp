/*
 * Turns a list of items into a row of buttons and spaces and draws a tinted bar behind them.
 * setItems() builds one button per item that is neither null nor a space, and layoutSubviews()
 * walks the same list, so button order must match item order. Spaces have no view and only move
 * the running x.
 */
#include "kit/ui/Toolbar.h"

#include "kit/ui/BarButton.h"
#include "kit/ui/NavigationBar.h"

#include <QPainter>

namespace kit {

Toolbar::Toolbar(const QRectF &frame) : View(frame) { }

void Toolbar::setTintColor(const Color &tint)
{
    m_tint = tint;
    for (BarButton *b : std::as_const(m_buttons))
        b->setTint(tint);
    update();
}

void Toolbar::setItems(const QList<std::shared_ptr<BarButtonItem>> &items, bool)
{
    for (BarButton *b : std::as_const(m_buttons))
        discardView(b);
    m_buttons.clear();
    m_items = items;
    for (const auto &item : items) {
        if (!item || item->isSpace())
            continue;
        auto *button = new BarButton(item, m_tint);
        m_buttons.append(button);
        addSubview(button);
    }
    // Called directly because new items leave the size unchanged, and setFrame() lays out only on
    // a change of size.
    layoutSubviews();
}

void Toolbar::layoutSubviews()
{
    const double w = bounds().width();
    const double h = bounds().height();
    double fixed = 0;
    int flexible = 0;
    int buttonIndex = 0;
    for (const auto &item : std::as_const(m_items)) {
        if (!item)
            continue;
        if (item->systemItem() == BarButtonItem::SystemItem::FlexibleSpace)
            ++flexible;
        else if (item->isSpace())
            fixed += item->width();
        else
            fixed += m_buttons.at(buttonIndex++)->preferredWidth();
    }
    const int gaps = std::max(0, int(m_items.size()) - 1);
    const double spacing = flexible == 0 ? 10 : 0;
    // Six points stay free at each end. Width 320 with buttons of 50 and 70 around one flexible
    // space leaves 320 - 12 - 120 = 188, so the second button runs from 244 to 314.
    const double room = std::max(0.0, w - 12 - fixed - spacing * gaps);
    const double flex = flexible > 0 ? room / flexible : 0;
    double x = flexible > 0 ? 6 : 6;
    buttonIndex = 0;
    for (const auto &item : std::as_const(m_items)) {
        if (!item)
            continue;
        if (item->systemItem() == BarButtonItem::SystemItem::FlexibleSpace) {
            x += flex;
        } else if (item->isSpace()) {
            x += item->width();
        } else {
            BarButton *b = m_buttons.at(buttonIndex++);
            const double bw = b->preferredWidth();
            b->setFrame(QRectF(x, 0, bw, h));
            x += bw;
        }
        x += spacing;
    }
}

void Toolbar::drawRect(QPainter &painter)
{
    NavigationBar::drawTintedBackground(painter, bounds(), m_tint);
}

} // namespace kit
