/*
 * Builds a table row from a caption at a fixed place and a text field whose width follows the row.
 * The field may be null, and the guarded pointer turns null if the field is destroyed before the
 * cell.
 */
#include "account/addUserViewCell.h"

#include "ui/DeviceDetection.h"

#include <kit/ui/Font.h>
#include <kit/ui/Label.h>
#include <kit/ui/TextField.h>

addUserViewCell::addUserViewCell(Style style, const QString &reuseIdentifier, const QString &text, kit::TextField *field)
    : kit::TableViewCell(style, reuseIdentifier)
    , m_field(field)
{
    setSelectionStyle(SelectionStyle::None);
    m_captionLabel = new kit::Label(QRectF(12, 11, 95, 20));
    m_captionLabel->setFont(kit::Font::boldSystemFont(16));
    m_captionLabel->setBackgroundColor(kit::Color::clear());
    m_captionLabel->setText(text);
    contentView()->addSubview(m_captionLabel);
    if (field)
        contentView()->addSubview(field);
}

void addUserViewCell::layoutSubviews()
{
    kit::TableViewCell::layoutSubviews();
    // On a phone row 320 wide the field gets 320 - 135 = 185, so it runs from 105 to 290 and
    // leaves 30 free at the right.
    if (m_field)
        m_field->setFrame(QRectF(105, 10, frame().width() - (DeviceDetection::isPad() ? 200 : 135), 20));
}
