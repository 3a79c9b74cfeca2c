/*
 * Lays a text field and an optional cancel button side by side over a tinted gradient. The text
 * lives in the field alone; its edits go out through onTextChanged, and a tap on the button
 * through onCancel.
 */
#include "kit/ui/SearchBar.h"

#include "kit/ui/Button.h"
#include "kit/ui/TextField.h"

#include <QCoreApplication>
#include <QPainter>

namespace kit {

SearchBar::SearchBar(const QRectF &frame) : View(frame)
{
    m_field = new TextField();
    m_field->setBackgroundColor(Color::whiteColor());
    m_field->setClearButtonMode(TextField::ClearButtonMode::WhileEditing);
    addSubview(m_field);
    m_cancel = new Button(Button::Type::Custom);
    m_cancel->setTitle(QCoreApplication::translate("kit::SearchBar", "Cancel"));
    m_cancel->setTitleColor(Color::whiteColor());
    m_cancel->setHidden(true);
    m_cancel->addAction(ControlEvent::TouchUpInside, [this](Control *) {
        // Focus is given up first, so onCancel runs after the field has been told to stop editing.
        m_field->resignFirstResponder();
        if (onCancel)
            onCancel();
    });
    addSubview(m_cancel);
    connect(m_field, &TextField::textChanged, this, [this](const QString &text) {
        if (onTextChanged)
            onTextChanged(text);
    });
}

QString SearchBar::text() const { return m_field->text(); }
void SearchBar::setText(const QString &text) { m_field->setText(text); }

void SearchBar::setTintColor(const Color &tint)
{
    m_tint = tint;
    update();
}

void SearchBar::setShowsCancelButton(bool shows)
{
    m_showsCancel = shows;
    m_cancel->setHidden(!shows);
    // The field's width depends on the flag, so both frames are worked out again.
    layoutSubviews();
}

void SearchBar::sizeToFit()
{
    setFrame(QRectF(frame().topLeft(), QSizeF(frame().width(), height)));
}

void SearchBar::layoutSubviews()
{
    const double w = bounds().width();
    // At a width of 320 the field gets 308 without the button and 238 with it, the button then
    // starting at 246. The max() keeps a very narrow bar from giving a negative width.
    const double cancelWidth = m_showsCancel ? 70 : 0;
    m_field->setFrame(QRectF(6, 7, std::max(0.0, w - 12 - cancelWidth), bounds().height() - 14));
    m_cancel->setFrame(QRectF(w - cancelWidth - 4, 7, cancelWidth, bounds().height() - 14));
}

void SearchBar::drawRect(QPainter &painter)
{
    QLinearGradient gradient(0, 0, 0, bounds().height());
    gradient.setColorAt(0, m_tint.toQColor().lighter(130));
    gradient.setColorAt(1, m_tint.toQColor());
    painter.fillRect(bounds(), gradient);
}

} // namespace kit
