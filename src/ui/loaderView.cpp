/*
 * Builds a translucent grey panel with a spinner and a text to its right, both placed once from
 * the frame given at construction.
 */
#include "ui/loaderView.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/ActivityIndicatorView.h>
#include <kit/ui/Font.h>
#include <kit/ui/Label.h>

loaderView::loaderView(const QRectF &frame)
    : kit::View(frame)
{
    const double w = frame.width();
    const double h = frame.height();
    setBackgroundColor(kit::Color::rgb(215, 215, 215, 215.0 / 255.0));

    m_activity = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::Gray);
    // The spinner stays visible even if someone stops it.
    m_activity->setHidesWhenStopped(false);
    // In a frame of 320 by 200 the spinner's centre is (124, 44), which puts the label's top-left
    // corner at (139, 36).
    m_activity->setCenter(QPointF(w / 2 - 36, h / 2 - 56));
    m_activity->startAnimating();
    addSubview(m_activity);

    const QPointF centre = m_activity->center();
    m_label = new kit::Label(QRectF(centre.x() + 15, centre.y() - 8, 200, 13));
    m_label->setText(kit::Strings::localized(QStringLiteral("NSLocalizedStringLoading")));
    m_label->setBackgroundColor(kit::Color::clear());
    m_label->setFont(kit::Font::boldSystemFont(13));
    m_label->setShadowColor(kit::Color::whiteColor());
    m_label->setShadowOffset(QPointF(0, 1));
    addSubview(m_label);
}
