/*
 * Wraps the device's match band in a table cell and stretches it to the row's width on each
 * layout.
 */
#include "league/calendarControllerCell.h"

#include "league/calendarMatchEntryView.h"
#include "ui/DeviceDetection.h"

double calendarControllerCell::bandHeight()
{
    return DeviceDetection::isPad() ? 124 : 67;
}

calendarControllerCell::calendarControllerCell(Style style, const QString &reuseIdentifier)
    : kit::TableViewCell(style, reuseIdentifier)
    , m_view(calendarMatchEntryView::createForDevice())
{
    contentView()->addSubview(m_view);
}

void calendarControllerCell::setCellContent(const Match &match)
{
    m_view->setContent(match);
}

void calendarControllerCell::layoutSubviews()
{
    kit::TableViewCell::layoutSubviews();
    // The table uses bandHeight() for fixture rows too, so band and row match.
    m_view->setFrame(QRectF(0, 0, frame().width(), bandHeight()));
}
