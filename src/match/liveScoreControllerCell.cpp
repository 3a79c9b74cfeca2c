/*
 * Lays out one live event in fixed frames chosen for phone or tablet, then fills them for each
 * event. The constructor builds all subviews once, including those of the second line, and
 * setCellContent hides or shows that line, as cells are reused for rows of either height.
 * rowHeight gives the table the height and also sizes the grey column, so the two agree.
 */
#include "match/liveScoreControllerCell.h"

#include "league/Player.h"
#include "league/Team.h"
#include "match/liveScoreEvent.h"
#include "ui/DeviceDetection.h"

#include <kit/ui/Font.h>

namespace {

kit::Label *makeLabel(const kit::Font &font, kit::View *parent)
{
    auto *label = new kit::Label;
    label->setFont(font);
    // A clear background lets the row's stripe and the grey column show through the labels.
    label->setBackgroundColor(kit::Color::clear());
    parent->addSubview(label);
    return label;
}

} // namespace

double liveScoreControllerCell::baseHeight()
{
    return DeviceDetection::isPad() ? 40 : 22;
}

double liveScoreControllerCell::rowHeight(const liveScoreEvent &event)
{
    return event.isClubEvent() ? 2 * baseHeight() : baseHeight();
}

liveScoreControllerCell::liveScoreControllerCell(const QString &reuseIdentifier)
    : kit::TableViewCell(Style::Default, reuseIdentifier)
{
    const bool pad = DeviceDetection::isPad();
    const double base = baseHeight();
    const double emblem = pad ? 40 : 20;
    kit::View *content = contentView();

    // On the phone the emblem is centred in the first line: (22 - 20) / 2 puts it 1 point down.
    m_teamEmblemImageView = new kit::ImageView(QRectF(5, pad ? 4 : (base - emblem) / 2, emblem, emblem));
    content->addSubview(m_teamEmblemImageView);

    m_minuteLabel = makeLabel(kit::Font::boldSystemFont(pad ? 18 : 13), content);
    m_minuteLabel->setTextAlignment(kit::TextAlignment::Center);
    m_minuteLabel->setFrame(pad ? QRectF(50, 0, 50, 40) : QRectF(30, 0, 40, 22));

    m_textLabel = makeLabel(kit::Font::systemFont(pad ? 18 : 15), content);
    const double textLine = m_textLabel->font().lineHeight();
    m_textLabel->setFrame(QRectF(pad ? 105 : 72, (base - textLine) / 2, pad ? 600 : 200, textLine));

    m_detailTextLabel = makeLabel(pad ? kit::Font::boldSystemFont(16) : kit::Font::systemFont(13), content);
    const double detailLine = m_detailTextLabel->font().lineHeight();
    // Centred in the second line: on the phone a line height of 16 gives (22 - 16) / 2 + 22 = 25.
    m_detailTextLabel->setFrame(QRectF(pad ? 105 : 72, (base - detailLine) / 2 + base, pad ? 600 : 200, detailLine));

    // Shares its centre with the minute label: x = 50 on the phone (30 to 70 and 40 to 60), x = 75
    // on the tablet.
    m_imageView = new kit::ImageView(pad ? QRectF(55, 40, 40, 40) : QRectF(40, 22, 20, 20));
    content->addSubview(m_imageView);

    m_separator = new kit::View;
    m_separator->setBackgroundColor(kit::Color::rgb(240, 240, 240));
    content->insertSubviewAtIndex(m_separator, 0);
}

void liveScoreControllerCell::makeSeparator(double rowHeight)
{
    const QRectF minute = m_minuteLabel->frame();
    // Spans the whole row under the minute; for a club event on the phone that is 40 wide and 44
    // high.
    m_separator->setFrame(QRectF(minute.x(), 0, minute.width(), rowHeight));
    contentView()->sendSubviewToBack(m_separator);
}

void liveScoreControllerCell::setCellContent(const liveScoreEvent &event)
{
    // Everything the previous row may have left is cleared first, since the branches below set the
    // second line only for some events.
    m_textLabel->setText(QString());
    m_detailTextLabel->setText(QString());
    m_imageView->setImage(kit::Image());
    m_detailTextLabel->setHidden(true);
    m_imageView->setHidden(true);
    makeSeparator(rowHeight(event));

    m_minuteLabel->setText(event.minutes);
    // The event must carry a player object even when it belongs to neither club, because the type
    // name is read from it.
    const Player &player = *event.player;
    // A type name counts when the reply has the key, even empty.
    const bool hasTypeName = player.fieldsDictionary().contains(QStringLiteral("type_name"));
    // With the text "Goal" and the type name "header" the line reads "Goal - header"; an empty
    // type name still leaves the dash.
    m_textLabel->setText(hasTypeName ? QStringLiteral("%1 - %2").arg(event.event_text, player.type_name) : event.event_text);

    if (event.isClubEvent()) {
        if (!player.name.isEmpty()) {
            m_detailTextLabel->setText(player.number.isEmpty() ? player.name : QStringLiteral("%1 (%2)").arg(player.name, player.number));
            m_detailTextLabel->setHidden(false);
        }
        m_imageView->setHidden(false);
    }

    const QString postfix = DeviceDetection::getImagePostfixIgnoringRetina();
    m_teamEmblemImageView->setImage(event.team ? kit::Image::named(QStringLiteral("soccer.bundle/team-icon/%1-icon%2.png").arg(event.team->team_alias, postfix))
                                               : kit::Image());
    // Set for every event, but seen only for a club event, as the view stays hidden otherwise.
    m_imageView->setImage(kit::Image::named(QStringLiteral("images.bundle/%1%2.png").arg(event.event_icon, postfix)));
}
