#pragma once
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Control.h"

#include <memory>

namespace kit {

// The view of one bar button item on a navigation bar or toolbar.
class BarButton : public Control {
    Q_OBJECT
public:
    explicit BarButton(const std::shared_ptr<BarButtonItem> &item, const Color &tint, bool back = false);

    std::shared_ptr<BarButtonItem> item() const { return m_item; }
    bool isBackButton() const { return m_back; }
    // The width the item wants at the bar's font.
    double preferredWidth() const;
    // The title as drawn: cut short with an ellipsis when the button is
    // narrower than the title (a long back title on a phone's bar).
    QString fittedTitle() const;
    void setTint(const Color &tint);

protected:
    void drawRect(QPainter &painter) override;
    void tapped() override;

private:
    QRectF textBox() const;

    std::shared_ptr<BarButtonItem> m_item;
    Color m_tint;
    bool m_back { false };
};

} // namespace kit
