/*
 * Builds a line-up row's three subviews once, in the constructor, with sizes chosen for tablet or
 * phone. setCellContent then changes only the label texts and the name's colour, so a reused cell
 * keeps its layout, and also its old photo until the caller sets another.
 */
#include "match/matchTeamMembersControllerCell.h"

#include "league/Player.h"
#include "ui/DeviceDetection.h"

#include <kit/ui/Font.h>

matchTeamMembersControllerCell::matchTeamMembersControllerCell(const QString &reuseIdentifier)
    : kit::TableViewCell(Style::Subtitle, reuseIdentifier)
{
    const bool pad = DeviceDetection::isPad();
    setAccessoryType(AccessoryType::DisclosureIndicator);

    m_imageView = new kit::ImageView(pad ? QRectF(0, 0, 72, 72) : QRectF(0, 0, 60, 60));
    contentView()->addSubview(m_imageView);

    m_nameLabel = new kit::Label;
    m_nameLabel->setFont(kit::Font::boldSystemFont(pad ? 20 : 18));
    m_nameLabel->setBackgroundColor(kit::Color::clear());
    // Starts 8 points right of the photo: 72 + 8 = 80 on a tablet, 60 + 8 = 68 on a phone.
    m_nameLabel->setFrame(QRectF(pad ? 80 : 68, 12, pad ? 668 : 220, m_nameLabel->font().lineHeight()));
    contentView()->addSubview(m_nameLabel);

    m_positionLabel = new kit::Label;
    m_positionLabel->setFont(kit::Font::systemFont(pad ? 18 : 15));
    m_positionLabel->setTextColor(kit::Color::grayColor());
    m_positionLabel->setBackgroundColor(kit::Color::clear());
    m_positionLabel->setFrame(QRectF(pad ? 81 : 69, 35, pad ? 658 : 210, m_positionLabel->font().lineHeight()));
    contentView()->addSubview(m_positionLabel);
}

void matchTeamMembersControllerCell::setCellContent(const Player &player)
{
    m_nameLabel->setTextColor(kit::Color::blackColor());
    m_nameLabel->setText(player.name);
    // Type "Goalkeeper" with number "1" gives "Goalkeeper (1)"; without a number the brackets go
    // too.
    m_positionLabel->setText(player.number.isEmpty() ? player.type_name : QStringLiteral("%1 (%2)").arg(player.type_name, player.number));
}
