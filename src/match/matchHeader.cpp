/*
 * Makes, sizes and refills the band that shows one match, taking its height from one function
 * whether the band is new or resized. A reloaded match goes into the band first and then out as a
 * notification, so observers run when the band already shows it.
 */
#include "match/matchHeader.h"

#include "league/Match.h"
#include "league/PlayDay.h"
#include "league/calendarMatchEntryView.h"
#include "match/matchInformationDidUpdate.h"
#include "ui/DeviceDetection.h"

namespace matchHeader {

double height()
{
    return DeviceDetection::isPad() ? 124 : 67;
}

calendarMatchEntryView *make(const Match &match, double width)
{
    calendarMatchEntryView *header = calendarMatchEntryView::createForDevice();
    header->setOwnedByController(true);
    header->setFrame(QRectF(0, 0, width, height()));
    header->setContent(match);
    header->setBackgroundColor(kit::Color::rgb(240, 240, 240));
    header->setFooterSeparator();
    return header;
}

void resize(calendarMatchEntryView *header, double width)
{
    header->setFrame(QRectF(0, 0, width, height()));
}

void showReloadedMatch(const QList<std::shared_ptr<PlayDay>> &days, calendarMatchEntryView *header, const void *sender)
{
    if (days.isEmpty())
        return;
    const std::shared_ptr<Match> match = days.first()->matchWithNumber(0);
    // Keeps *match valid below and spares observers an empty pointer.
    if (!match)
        return;
    // Without a band the notification still goes out.
    if (header)
        header->setContent(*match);
    postMatchInformationDidUpdate(match, sender);
}

} // namespace matchHeader
