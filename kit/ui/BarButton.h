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
    void setTint(const Color &tint);

protected:
    void drawRect(QPainter &painter) override;
    void tapped() override;

private:
    std::shared_ptr<BarButtonItem> m_item;
    Color m_tint;
    bool m_back { false };
};

} // namespace kit
