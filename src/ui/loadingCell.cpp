/*
 * Keeps a running spinner in the middle of a row: setHeight moves it vertically at once, and every
 * layout pass centres it again from the real frames, without using m_height.
 */
#include "ui/loadingCell.h"

loadingCell::loadingCell(Style style, const QString &reuseIdentifier)
    : kit::TableViewCell(style, reuseIdentifier)
{
    m_activity = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::Gray);
    m_activity->startAnimating();
    addSubview(m_activity);
}

void loadingCell::setHeight(double height)
{
    m_height = height;
    m_activity->setCenter(QPointF(m_activity->center().x(), height / 2));
}

void loadingCell::layoutSubviews()
{
    kit::TableViewCell::layoutSubviews();
    m_activity->setCenter(QPointF(frame().width() / 2, contentView()->frame().height() / 2));
}
