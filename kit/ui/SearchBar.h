#pragma once
#include "kit/ui/View.h"

#include <functional>

namespace kit {

class Button;
class TextField;

// A search field with an optional cancel button, in the bar's tint.
class SearchBar : public View {
    Q_OBJECT
public:
    static constexpr double height = 44;

    explicit SearchBar(const QRectF &frame = {});

    QString text() const;
    void setText(const QString &text);
    Color tintColor() const { return m_tint; }
    void setTintColor(const Color &tint);
    bool showsCancelButton() const { return m_showsCancel; }
    void setShowsCancelButton(bool shows);
    TextField *searchField() const { return m_field; }
    Button *cancelButton() const { return m_cancel; }
    // Keeps the width, takes the bar's natural height.
    void sizeToFit();

    std::function<void(const QString &)> onTextChanged;
    std::function<void()> onCancel;

protected:
    void layoutSubviews() override;
    void drawRect(QPainter &painter) override;

private:
    TextField *m_field { nullptr };
    Button *m_cancel { nullptr };
    Color m_tint { Color::rgb(109, 132, 162) };
    bool m_showsCancel { false };
};

} // namespace kit
