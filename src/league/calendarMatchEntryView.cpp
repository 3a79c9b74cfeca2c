/*
 * Builds the views that both device variants of the fixture band share and turns a match into
 * their texts and pictures. The factory picks the variant, whose constructor runs after this one
 * and styles the labels made here. A variant's content method passes the match on to the shared
 * filling method, and its layout method calls the base layout before placing its own views.
 */
#include "league/calendarMatchEntryView.h"

#include "league/Match.h"
#include "league/Team.h"
#include "league/calendarMatchEntryView_iPad.h"
#include "league/calendarMatchEntryView_iPhone.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Dates.h>
#include <kit/ui/Image.h>

namespace {

kit::Label *clearLabel()
{
    auto *label = new kit::Label;
    label->setBackgroundColor(kit::Color::clear());
    return label;
}

// A club's emblem; no club, or one without a picture, leaves the view empty.
kit::Image emblemOf(const std::shared_ptr<Team> &team)
{
    if (!team)
        return {};
    return kit::Image::named(team->emblemName(DeviceDetection::getImagePostfixIgnoringRetina()));
}

QString abbreviationOf(const std::shared_ptr<Team> &team)
{
    return team ? team->abbreviation : QString();
}

} // namespace

calendarMatchEntryView *calendarMatchEntryView::createForDevice()
{
    if (DeviceDetection::isPad())
        return new calendarMatchEntryView_iPad;
    return new calendarMatchEntryView_iPhone;
}

calendarMatchEntryView::calendarMatchEntryView()
{
    m_team1emblem = new kit::ImageView;
    m_team2emblem = new kit::ImageView;
    m_team1abbr = clearLabel();
    m_team2abbr = clearLabel();
    m_score = clearLabel();
    m_stadium = clearLabel();
    m_date = clearLabel();
    // Later views draw over earlier ones.
    for (kit::View *view : { static_cast<kit::View *>(m_team1emblem), static_cast<kit::View *>(m_team1abbr),
             static_cast<kit::View *>(m_team2emblem), static_cast<kit::View *>(m_team2abbr), static_cast<kit::View *>(m_score),
             static_cast<kit::View *>(m_stadium), static_cast<kit::View *>(m_date) })
        addSubview(view);
}

void calendarMatchEntryView::setContent(const Match &)
{
}

void calendarMatchEntryView::setFooterSeparator()
{
    // A band that already has its line keeps it, so repeated calls do not stack lines.
    if (m_separator)
        return;
    m_separator = new kit::View;
    m_separator->setBackgroundColor(kit::Color::blackColor());
    addSubview(m_separator);
    // The line has no frame yet; it gets one in the layout pass asked for here.
    setNeedsLayout();
}

QString calendarMatchEntryView::scoreText(const Match &match)
{
    if (match.isMatchStarted())
        return QStringLiteral("%1  \u2014  %2").arg(match.team1score).arg(match.team2score);
    return QStringLiteral(" \u2014 ");
}

QString calendarMatchEntryView::venueText(const Match &match)
{
    // With a stadium "Arena" and no town the result is "Arena"; with neither it is an empty
    // string.
    QStringList parts;
    for (const QString &part : { match.stadium_name, match.town }) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

QString calendarMatchEntryView::timeText(const Match &match)
{
    // The live minute wins even when a kick-off time is known.
    if (!match.minutes.isEmpty())
        return match.minutes;
    if (match.date)
        return kit::Dates::shortTimeText(*match.date);
    return {};
}

// Every view is written, with an empty value where the match has none, so a band used again shows
// nothing of its former fixture.
void calendarMatchEntryView::showContent(const Match &match)
{
    m_team1emblem->setImage(emblemOf(match.team1));
    m_team2emblem->setImage(emblemOf(match.team2));
    m_team1abbr->setText(abbreviationOf(match.team1));
    m_team2abbr->setText(abbreviationOf(match.team2));
    m_score->setText(scoreText(match));
    m_stadium->setText(venueText(match));
    m_date->setText(timeText(match));
}

void calendarMatchEntryView::layoutSubviews()
{
    // Measured from the current height at each pass, so the line follows a resize: in a band 124
    // high it lies at y 123.
    if (m_separator)
        m_separator->setFrame(QRectF(0, frame().height() - 1, frame().width(), 1));
}
