/*
 * Lays out and fills one goal row in two sizes, for pad and for phone. The constructor creates the
 * subviews once with fixed frames; setCellContent can then run repeatedly on a reused cell,
 * clearing the old content and replacing the grey column before it writes the new event.
 */
#include "league/teamMemberGoalsControllerCell.h"

#include "league/Team.h"
#include "league/teamMemberGoalEvent.h"
#include "ui/DeviceDetection.h"

namespace {

// A height of 0 stands for one line of the font, which is how the two text lines are asked for.
kit::Label *makeLabel(const QRectF &frame, const kit::Font &font)
{
    auto *label = new kit::Label(QRectF(frame.x(), frame.y(), frame.width(), frame.height() > 0 ? frame.height() : font.lineHeight()));
    label->setFont(font);
    label->setBackgroundColor(kit::Color::clear());
    return label;
}

} // namespace

double teamMemberGoalsControllerCell::rowHeight()
{
    // The constructor's frames and the column height in makeSeparator are fitted to these numbers,
    // so they change together.
    return DeviceDetection::isPad() ? 80 : 44;
}

teamMemberGoalsControllerCell::teamMemberGoalsControllerCell(Style style, const QString &reuseIdentifier)
    : kit::TableViewCell(style, reuseIdentifier)
{
    const bool pad = DeviceDetection::isPad();
    const double half = rowHeight() / 2;
    const kit::Font textFont = kit::Font::systemFont(pad ? 18 : 15);
    const kit::Font detailFont = pad ? kit::Font::boldSystemFont(16) : kit::Font::systemFont(13);

    m_eventIconImageView = new kit::ImageView(pad ? QRectF(5, 4, 40, 40) : QRectF(5, 1, 20, 20));
    m_minuteLabel = makeLabel(pad ? QRectF(50, 0, 50, 40) : QRectF(30, 0, 40, 22), kit::Font::boldSystemFont(pad ? 18 : 13));
    m_minuteLabel->setTextAlignment(kit::TextAlignment::Center);
    const double textX = pad ? 105 : 72;
    const double textWidth = pad ? 600 : 200;
    // Each text is centred in its half of the row. On a phone half is 22, so a line height of 18
    // gives y = 2 here, and one of 16 gives 22 + 3 = 25 for the line below.
    m_textLabel = makeLabel(QRectF(textX, (half - textFont.lineHeight()) / 2, textWidth, 0), textFont);
    m_detailTextLabel = makeLabel(QRectF(textX, half + (half - detailFont.lineHeight()) / 2, textWidth, 0), detailFont);
    m_imageView = new kit::ImageView(pad ? QRectF(55, 40, 40, 40) : QRectF(40, 22, 20, 20));

    contentView()->addSubview(m_eventIconImageView);
    contentView()->addSubview(m_minuteLabel);
    contentView()->addSubview(m_textLabel);
    contentView()->addSubview(m_detailTextLabel);
    contentView()->addSubview(m_imageView);
}

void teamMemberGoalsControllerCell::makeSeparator()
{
    const bool pad = DeviceDetection::isPad();
    auto *separator = new kit::View(pad ? QRectF(50, 0, 50, 80) : QRectF(30, 0, 40, 44));
    separator->setBackgroundColor(separatorColor());
    // Index 0 puts the column behind the minute and the emblem, which it would otherwise cover.
    contentView()->insertSubviewAtIndex(separator, 0);
    m_separator = separator;
}

void teamMemberGoalsControllerCell::setCellContent(const teamMemberGoalEvent &event)
{
    m_textLabel->setText({});
    m_detailTextLabel->setText({});
    m_imageView->setImage({});
    // The former column must go first, or a reused cell would gain another one with each filling.
    if (m_separator)
        m_separator->removeFromSuperview();
    makeSeparator();

    const QString postfix = DeviceDetection::getImagePostfixIgnoringRetina();
    m_minuteLabel->setText(event.minutes);
    m_textLabel->setText(event.event_text);
    // A goal without an opponent leaves the second line and the emblem empty.
    if (event.opponentsTeam) {
        m_detailTextLabel->setText(event.opponentsTeam->name_full);
        m_imageView->setImage(kit::Image::named(QStringLiteral("soccer.bundle/team-icon/%1-icon%2.png").arg(event.opponentsTeam->team_alias, postfix)));
    }
    m_eventIconImageView->setImage(kit::Image::named(QStringLiteral("images.bundle/%1%2.png").arg(event.event_icon, postfix)));
}
