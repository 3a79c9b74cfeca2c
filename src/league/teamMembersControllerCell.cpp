/*
 * Lays out a player row once, in the constructor, with sizes chosen for tablet or phone;
 * setCellContent then only changes texts and the name's colour. The picture is set from outside
 * through imageView.
 */
#include "league/teamMembersControllerCell.h"

#include "league/Player.h"
#include "league/cardHeader.h"
#include "ui/DeviceDetection.h"

teamMembersControllerCell::teamMembersControllerCell(Style style, const QString &reuseIdentifier)
    : kit::TableViewCell(style, reuseIdentifier)
{
    const bool pad = DeviceDetection::isPad();
    setAccessoryType(AccessoryType::DisclosureIndicator);

    m_imageView = new kit::ImageView(pad ? QRectF(0, 0, 72, 72) : QRectF(0, 0, 60, 60));
    const kit::Font nameFont = kit::Font::boldSystemFont(pad ? 20 : 18);
    // The text starts 8 points after the icon: 72 + 8 = 80 on the tablet, 60 + 8 = 68 on the
    // phone.
    m_nameLabel = cardHeader::label(QRectF(pad ? 80 : 68, 12, pad ? 668 : 220, nameFont.lineHeight()), nameFont, {}, 1);
    const kit::Font positionFont = kit::Font::systemFont(pad ? 18 : 15);
    m_positionLabel = cardHeader::label(QRectF(pad ? 81 : 69, 35, pad ? 658 : 210, positionFont.lineHeight()), positionFont, {}, 1);
    m_positionLabel->setTextColor(kit::Color::white(0.5));

    contentView()->addSubview(m_imageView);
    contentView()->addSubview(m_nameLabel);
    contentView()->addSubview(m_positionLabel);
}

void teamMembersControllerCell::setCellContent(const Player &player)
{
    m_nameLabel->setText(player.name);
    // A type_name "Goalkeeper" with number "1" gives "Goalkeeper (1)"; without a number the
    // brackets are dropped.
    m_positionLabel->setText(player.number.isEmpty() ? player.type_name : QStringLiteral("%1 (%2)").arg(player.type_name, player.number));
    // Black is set explicitly because a reused cell may still be red.
    m_nameLabel->setTextColor(player.transfer_type() == -1 ? departedColor() : kit::Color::blackColor());
}
