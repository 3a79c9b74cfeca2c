/*
 * Styles and places the shared fixture views for the tablet, with large abbreviations beside the
 * emblems and three centred lines between them. Later frames are worked out from earlier ones, so
 * the order of the layout steps matters.
 */
#include "league/calendarMatchEntryView_iPad.h"

calendarMatchEntryView_iPad::calendarMatchEntryView_iPad()
{
    const kit::Color darkGrey = kit::Color::darkGrayColor();
    team1abbr()->setFont(kit::Font::boldSystemFont(32));
    team1abbr()->setTextColor(darkGrey);
    team1abbr()->setTextAlignment(kit::TextAlignment::Left);
    team2abbr()->setFont(kit::Font::boldSystemFont(32));
    team2abbr()->setTextColor(darkGrey);
    team2abbr()->setTextAlignment(kit::TextAlignment::Right);
    date()->setFont(kit::Font::systemFont(18));
    date()->setTextAlignment(kit::TextAlignment::Center);
    score()->setFont(kit::Font::boldSystemFont(36));
    score()->setTextAlignment(kit::TextAlignment::Center);
    stadium()->setFont(kit::Font::systemFont(22));
    stadium()->setTextAlignment(kit::TextAlignment::Center);
}

void calendarMatchEntryView_iPad::setContent(const Match &match)
{
    showContent(match);
}

void calendarMatchEntryView_iPad::layoutSubviews()
{
    calendarMatchEntryView::layoutSubviews();
    const double W = frame().width();
    const double H = frame().height();

    team1emblem()->setFrame(QRectF(30, 4, 114, 114));
    const QRectF emblem1 = team1emblem()->frame();
    // The emblem's left margin is repeated on its right, less 2: 2 * 30 + 114 - 2 = 172. In a band
    // 124 high the label's top is (124 - 32) / 2 = 46.
    team1abbr()->setFrame(QRectF(2 * emblem1.x() + emblem1.width() - 2, (H - 32) / 2, emblem1.width(), 32));
    team2emblem()->setFrame(QRectF(W - emblem1.width() - emblem1.x(), 4, 114, 114));
    const QRectF abbr1 = team1abbr()->frame();
    // Mirrors the first abbreviation: at width 768 it starts at 768 - 172 - 114 = 482.
    team2abbr()->setFrame(QRectF(W - abbr1.x() - abbr1.width(), (H - 32) / 2, 114, 32));
    date()->setFrame(QRectF((W - 300) / 2, 11, 300, 19));
    score()->setFrame(QRectF((W - 300) / 2, (H - 36) / 2, 300, 36));
    // Wider than the band and centred on it: a long venue runs over the
    // emblems instead of being cut short.
    const QRectF emblem2 = team2emblem()->frame();
    // At width 768 the second emblem starts at 624, so S is 2 * (1248 + 114) = 2724 and the
    // label's x is -978.
    const double S = 2 * (2 * emblem2.x() + emblem2.width());
    stadium()->setFrame(QRectF((W - S) / 2, H - 23 - 11, S, 24));
}
