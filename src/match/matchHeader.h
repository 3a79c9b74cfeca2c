#pragma once
// The one-match band at the top of the match card and of its live-events,
// statistics and commentary screens, and what those screens share about it.
#include <QList>
#include <QPointer>
#include <memory>

class calendarMatchEntryView;
class Match;
class PlayDay;

namespace matchHeader {

// 124 points on the tablet, 67 on the phone.
double height();
// The device's band showing match: at the origin, width wide and height()
// high, on RGB(240, 240, 240), with its bottom line. Its screen keeps it
// (and deletes it when it goes), so a table that drops it from its header
// does not delete it.
calendarMatchEntryView *make(const Match &match, double width);
// Sizes the band again to width and height().
void resize(calendarMatchEntryView *header, double width);
// A match reload answered for a screen's refresh: the first match of the
// first day, shown in header and posted for the match card, before this
// returns. Nothing for an empty reply.
void showReloadedMatch(const QList<std::shared_ptr<PlayDay>> &days, calendarMatchEntryView *header, const void *sender);

} // namespace matchHeader
