#pragma once
#include "kit/ui/View.h"

#include <QList>
#include <memory>

namespace kit {

class BarButton;
class BarButtonItem;

// A bar of items along the bottom: flexible spaces share the room left by
// the buttons, which keep their fixed widths or their titles' widths.
class Toolbar : public View {
    Q_OBJECT
public:
    static constexpr double height = 44;

    explicit Toolbar(const QRectF &frame = {});

    Color tintColor() const { return m_tint; }
    void setTintColor(const Color &tint);
    QList<std::shared_ptr<BarButtonItem>> items() const { return m_items; }
    void setItems(const QList<std::shared_ptr<BarButtonItem>> &items, bool animated = false);
    QList<BarButton *> buttons() const { return m_buttons; }

protected:
    void layoutSubviews() override;
    void drawRect(QPainter &painter) override;

private:
    Color m_tint { Color::rgb(109, 132, 162) };
    QList<std::shared_ptr<BarButtonItem>> m_items;
    QList<BarButton *> m_buttons;
};

} // namespace kit
