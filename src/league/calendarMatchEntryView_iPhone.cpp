/*
 * Styles and places the shared fixture views for the phone, with each abbreviation under its
 * emblem and a centre column 196 wide for time, score and venue. Each row of the column starts
 * from the bottom of the one above, so they must be placed from top to bottom.
 */
#include "league/calendarMatchEntryView_iPhone.h"

calendarMatchEntryView_iPhone::calendarMatchEntryView_iPhone()
{
    team1abbr()->setFont(kit::Font::boldSystemFont(12));
    team1abbr()->setTextAlignment(kit::TextAlignment::Center);
    team2abbr()->setFont(kit::Font::boldSystemFont(12));
    team2abbr()->setTextAlignment(kit::TextAlignment::Center);
    date()->setFont(kit::Font::systemFont(14));
    date()->setTextAlignment(kit::TextAlignment::Center);
    score()->setFont(kit::Font::boldSystemFont(26));
    score()->setTextColor(kit::Color::darkGrayColor());
    score()->setTextAlignment(kit::TextAlignment::Center);
    stadium()->setFont(kit::Font::systemFont(14));
    stadium()->setTextAlignment(kit::TextAlignment::Center);
}

void calendarMatchEntryView_iPhone::setContent(const Match &match)
{
    showContent(match);
}

void calendarMatchEntryView_iPhone::layoutSubviews()
{
    calendarMatchEntryView::layoutSubviews();
    const double W = frame().width();

    team1emblem()->setFrame(QRectF(13, 5, 45, 45));
    const QRectF emblem1 = team1emblem()->frame();
    // Below the emblem, 3 apart.
    team1abbr()->setFrame(QRectF(emblem1.x(), emblem1.bottom() + 3, emblem1.width(), 12));
    team2emblem()->setFrame(QRectF(W - 45 - 13, 5, 45, 45));
    const QRectF emblem2 = team2emblem()->frame();
    // Takes its y from the first abbreviation, 5 + 45 + 3 = 53, so both stand on one line.
    team2abbr()->setFrame(QRectF(emblem2.x(), team1abbr()->frame().y(), 45, 12));
    // At width 320 the column runs from 62 to 258, leaving 4 points to the emblems, which end at
    // 58 and start again at 262.
    date()->setFrame(QRectF((W - 196) / 2, 6, 196, 14));
    score()->setFrame(QRectF((W - 196) / 2, date()->frame().bottom() + 1, 196, 26));
    stadium()->setFrame(QRectF((W - 196) / 2, score()->frame().bottom(), 196, 15));
}
