/*
 * Shows either a centred text or a spinner in one row; setActive swaps the two, and layoutSubviews
 * keeps the spinner in the middle whenever the row's size changes.
 */
#include "match/loadMoreCell.h"

#include "ui/DeviceDetection.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/ActivityIndicatorView.h>

loadMoreCell::loadMoreCell(Style style, const QString &reuseIdentifier)
    : kit::TableViewCell(style, reuseIdentifier)
{
    // The spinner comes first: making the text label lays the cell out.
    m_activity = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::Gray);
    contentView()->addSubview(m_activity);
    textLabel()->setTextAlignment(kit::TextAlignment::Center);
    textLabel()->setFont(kit::Font::boldSystemFont(DeviceDetection::isPad() ? 15 : 12));
}

void loadMoreCell::layoutSubviews()
{
    kit::TableViewCell::layoutSubviews();
    // In a row of 320 by 44 the spinner's centre is at (160, 22).
    m_activity->setCenter(QPointF(frame().width() / 2, frame().height() / 2));
}

void loadMoreCell::setActive(bool active)
{
    if (active) {
        // The label stays in place and only its text is emptied, so the spinner shows alone.
        textLabel()->setText(QString());
        m_activity->startAnimating();
    } else {
        textLabel()->setText(kit::Strings::localized(QStringLiteral("NSLocalizedStringChatLoadMore")));
        m_activity->stopAnimating();
    }
}
