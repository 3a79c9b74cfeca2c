/*
 * Builds the club row's three views once, with fixed frames chosen for tablet or phone, and adds
 * them to the content view; the screen then fills them for each club.
 */
#include "league/teamsControllerCell.h"

#include "ui/DeviceDetection.h"

teamsControllerCell::teamsControllerCell(Style style, const QString &reuseIdentifier)
    : kit::TableViewCell(style, reuseIdentifier)
{
    const bool pad = DeviceDetection::isPad();
    setAccessoryType(AccessoryType::DisclosureIndicator);

    m_textLabel = new kit::Label;
    m_textLabel->setBackgroundColor(kit::Color::clear());
    m_textLabel->setFont(kit::Font::boldSystemFont(pad ? 28 : 18));
    // The font is set first because the label's height is taken from it.
    const double nameHeight = m_textLabel->font().lineHeight();
    // The text starts to the right of the emblem: 14 + 114 leaves a gap of 14 before 142 on the
    // tablet, and 6 + 53 a gap of 9 before 68 on the phone.
    m_textLabel->setFrame(pad ? QRectF(142, 27, 520, nameHeight) : QRectF(68, 12, 220, nameHeight));

    m_detailTextLabel = new kit::Label;
    m_detailTextLabel->setBackgroundColor(kit::Color::clear());
    m_detailTextLabel->setTextColor(kit::Color::lightGrayColor());
    m_detailTextLabel->setFont(kit::Font::systemFont(pad ? 22 : 15));
    const double detailHeight = m_detailTextLabel->font().lineHeight();
    m_detailTextLabel->setFrame(
        pad ? QRectF(143, m_textLabel->frame().bottom() + 6, 510, detailHeight) : QRectF(69, 35, 210, detailHeight));

    m_imageView = new kit::ImageView(pad ? QRectF(14, 4, 114, 114) : QRectF(6, 6, 53, 53));

    contentView()->addSubview(m_textLabel);
    contentView()->addSubview(m_detailTextLabel);
    contentView()->addSubview(m_imageView);
}
