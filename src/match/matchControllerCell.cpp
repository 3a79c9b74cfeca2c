/*
 * Places a picture and one line of text at fixed positions chosen once, in the constructor, for
 * the phone or the tablet.
 */
#include "match/matchControllerCell.h"

#include "ui/DeviceDetection.h"

#include <kit/ui/Font.h>

matchControllerCell::matchControllerCell(const QString &reuseIdentifier)
    : kit::TableViewCell(Style::Default, reuseIdentifier)
{
    const bool pad = DeviceDetection::isPad();
    const QRectF picture = pad ? QRectF(8, 8, 64, 64) : QRectF(7, 7, 30, 30);
    m_imageView = new kit::ImageView(picture);
    contentView()->addSubview(m_imageView);

    m_textLbl = new kit::Label;
    m_textLbl->setFont(kit::Font::boldSystemFont(pad ? 22 : 15));
    m_textLbl->setBackgroundColor(kit::Color::clear());
    const double line = m_textLbl->font().lineHeight();
    // The text starts the picture's width plus twice its margin in (4 more on the tablet).
    const double x = picture.width() + 2 * picture.x() + (pad ? 4 : 0);
    const double rowHeight = pad ? 80 : 44;
    m_textLbl->setFrame(QRectF(x, (rowHeight - line) / 2, pad ? 662 : 255, line));
    contentView()->addSubview(m_textLbl);
}
