/*
 * Builds a channel row from its own picture and label and gives them fixed places for each device
 * type, with the name centred on the row's height.
 */
#include "match/channelsControllerCell.h"

#include "ui/DeviceDetection.h"

#include <kit/ui/Font.h>

channelsControllerCell::channelsControllerCell(const QString &reuseIdentifier)
    : kit::TableViewCell(Style::Default, reuseIdentifier)
{
    m_imageView = new kit::ImageView;
    contentView()->addSubview(m_imageView);
    m_textLabel = new kit::Label;
    m_textLabel->setBackgroundColor(kit::Color::clear());
    m_textLabel->setFont(kit::Font::boldSystemFont(DeviceDetection::isPad() ? 20 : 18));
    contentView()->addSubview(m_textLabel);
}

void channelsControllerCell::layoutSubviews()
{
    const bool pad = DeviceDetection::isPad();
    const double height = contentView()->frame().height();
    const double line = m_textLabel->font().lineHeight();
    // With a height of 62 and a line of 22 the label starts at y = 20. Its x of 80 or 68 clears
    // the logo, which ends at 75 or 59.
    m_textLabel->setFrame(QRectF(pad ? 80 : 68, (height - line) / 2, pad ? 668 : 220, line));
    m_imageView->setFrame(pad ? QRectF(3, 3, 72, 72) : QRectF(2, 2, 57, 57));
    kit::TableViewCell::layoutSubviews();
}
