/*
 * Draws a pull-to-refresh strip: a status text, an arrow, and a spinner that replaces the arrow
 * while loading. It follows no scrolling itself; its user picks the text with setStatus, turns the
 * arrow with flipImageAnimated and swaps arrow and spinner with toggleActivityView. m_isFlipped
 * carries the arrow's direction from one flip to the next.
 */
#include "match/RefreshTableHeaderView.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/ActivityIndicatorView.h>
#include <kit/ui/Animation.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>

#include <QPainter>
#include <QtMath>

namespace {

const kit::Color headerColor = kit::Color::rgb(226, 231, 237);
const kit::Color lineColor = kit::Color::rgb(160, 173, 183);
constexpr double flipSeconds = 0.18;

// Measured up from the bottom edge, with 20 points free on each side: a 320 by 60 view gives x 20,
// y 12, width 280 and height 20.
QRectF statusFrame(const QSizeF &size)
{
    return QRectF(20, size.height() - 48, size.width() - 40, 20);
}

} // namespace

RefreshTableHeaderView::RefreshTableHeaderView(const QRectF &frame)
    : kit::View(frame)
{
    const double h = frame.height();
    setBackgroundColor(headerColor);

    m_statusLabel = new kit::Label(statusFrame(frame.size()));
    m_statusLabel->setFont(kit::Font::boldSystemFont(13));
    m_statusLabel->setTextColor(kit::Color::rgb(120, 129, 146));
    m_statusLabel->setShadowColor(kit::Color::white(1.0, 0.35));
    m_statusLabel->setShadowOffset(QPointF(1, 1));
    m_statusLabel->setBackgroundColor(headerColor);
    m_statusLabel->setTextAlignment(kit::TextAlignment::Center);
    addSubview(m_statusLabel);
    setStatus(StatusReleaseToRefresh);

    m_arrowImage = new kit::ImageView(QRectF(25, h - 65, 30, 55));
    m_arrowImage->setContentMode(kit::ContentMode::ScaleAspectFit);
    m_arrowImage->setImage(kit::Image::named(QStringLiteral("images.bundle/nudge-arrow.png")));
    // Half a turn goes with m_isFlipped being false: flipImageAnimated sets this same angle when
    // it clears the flag.
    m_arrowImage->setRotation(M_PI);
    addSubview(m_arrowImage);

    m_activityView = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::Gray);
    m_activityView->setFrame(QRectF(25, h - 48, 20, 20));
    addSubview(m_activityView);
}

void RefreshTableHeaderView::layoutSubviews()
{
    if (m_statusLabel)
        m_statusLabel->setFrame(statusFrame(frame().size()));
}

void RefreshTableHeaderView::drawRect(QPainter &painter)
{
    // The line fills the bottom row of points, y h - 1 to h, rather than
    // straddling two rows half-tinted.
    const double y = frame().height() - 0.5;
    painter.setPen(QPen(lineColor.toQColor(), 1));
    painter.drawLine(QPointF(0, y), QPointF(frame().width(), y));
}

void RefreshTableHeaderView::setStatus(int status)
{
    switch (status) {
    case StatusPullToRefresh:
        m_statusLabel->setText(kit::Strings::localized(QStringLiteral("NSLocalizedStringRefreshTableHeaderViewPullToRefresh")));
        break;
    case StatusReleaseToRefresh:
        m_statusLabel->setText(kit::Strings::localized(QStringLiteral("NSLocalizedStringRefreshTableReleaseToRefresh")));
        break;
    case StatusLoading:
        m_statusLabel->setText(kit::Strings::localized(QStringLiteral("NSLocalizedStringRefreshTableLoading")));
        break;
    // An unknown status leaves the former text in place.
    default:
        break;
    }
}

void RefreshTableHeaderView::flipImageAnimated(bool animated)
{
    // A full turn shows the picture as drawn; half a turn points it the other way.
    const double rotation = m_isFlipped ? M_PI : 2 * M_PI;
    kit::Animation::animate(animated ? flipSeconds : 0, [&] { m_arrowImage->setRotation(rotation); });
    // Toggled after the angle is chosen: a call that finds true brings the arrow to half a turn
    // and leaves false.
    m_isFlipped = !m_isFlipped;
}

void RefreshTableHeaderView::toggleActivityView(bool on)
{
    if (on) {
        m_activityView->startAnimating();
        m_arrowImage->setHidden(true);
        setStatus(StatusLoading);
    } else {
        // Switching off does not touch the status, so the loading text stays until the user calls
        // setStatus.
        m_activityView->stopAnimating();
        m_arrowImage->setHidden(false);
    }
}
