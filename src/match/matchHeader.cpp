#include "match/matchHeader.h"

#include "league/Match.h"
#include "league/PlayDay.h"
#include "match/matchInformationDidUpdate.h"
#include "ui/DeviceDetection.h"

#if __has_include("league/calendarMatchEntryView.h")
#include "league/calendarMatchEntryView.h"
#define MATCH_HEADER_ENTRY_VIEW 1
#else
#include <kit/ui/Label.h>
#endif

namespace matchHeader {

double height()
{
    return DeviceDetection::isPad() ? 124 : 67;
}

#if MATCH_HEADER_ENTRY_VIEW
kit::View *make(const Match &match, double width)
{
    calendarMatchEntryView *header = calendarMatchEntryView::createForDevice();
    header->setOwnedByController(true);
    header->setFrame(QRectF(0, 0, width, height()));
    header->setContent(match);
    header->setBackgroundColor(kit::Color::rgb(240, 240, 240));
    header->setFooterSeparator();
    return header;
}

void setContent(kit::View *header, const Match &match)
{
    if (auto *band = qobject_cast<calendarMatchEntryView *>(header))
        band->setContent(match);
}
#else
// Until the league's band is here: the score and the minute on a label.
kit::View *make(const Match &match, double width)
{
    auto *header = new kit::Label;
    header->setOwnedByController(true);
    header->setFrame(QRectF(0, 0, width, height()));
    header->setBackgroundColor(kit::Color::rgb(240, 240, 240));
    setContent(header, match);
    return header;
}

void setContent(kit::View *header, const Match &match)
{
    if (auto *label = qobject_cast<kit::Label *>(header))
        label->setText(QStringLiteral("%1  \u2014  %2 %3").arg(match.team1score).arg(match.team2score).arg(match.minutes));
}
#endif

void resize(kit::View *header, double width)
{
    header->setFrame(QRectF(0, 0, width, height()));
}

void showReloadedMatch(const QList<std::shared_ptr<PlayDay>> &days, kit::View *header, const void *sender)
{
    if (days.isEmpty())
        return;
    const std::shared_ptr<Match> match = days.first()->matchWithNumber(0);
    if (!match)
        return;
    if (header)
        setContent(header, *match);
    postMatchInformationDidUpdate(match, sender);
}

} // namespace matchHeader
