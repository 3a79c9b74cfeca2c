/*
 * Stores a button's pictures, backgrounds and titles under the control state they were set for,
 * and paints the ones that fit the state of the moment. The setters store and ask for a repaint;
 * drawRect() then looks each content up by currentState(), falling back to the Normal entry. A
 * detail disclosure button paints a fixed drawing and reads none of them.
 */
#include "kit/ui/Button.h"

#include <QPainter>
#include <QPainterPath>

namespace kit {

Button::Button(Type type, const QRectF &frame) : Control(frame), m_type(type)
{
    // A frame with no width or no height counts as empty, and its origin is replaced too: the
    // button then starts at (0, 0).
    if (type == Type::DetailDisclosure && frame.isEmpty())
        setFrame(QRectF(0, 0, 29, 31));
}

void Button::setImage(const Image &image, ControlState state)
{
    m_images.insert(int(state), image);
    update();
}

void Button::setBackgroundImage(const Image &image, ControlState state)
{
    m_backgrounds.insert(int(state), image);
    update();
}

void Button::setTitle(const QString &title, ControlState state)
{
    m_titles.insert(int(state), title);
    update();
}

// The order of the tests is the priority: a button both selected and highlighted reports
// Highlighted, and a disabled one reports Disabled whatever else is set.
ControlState Button::currentState() const
{
    if (!isEnabled())
        return ControlState::Disabled;
    if (isHighlighted())
        return ControlState::Highlighted;
    if (isSelected())
        return ControlState::Selected;
    return ControlState::Normal;
}

Image Button::currentImage() const
{
    const Image image = m_images.value(int(currentState()));
    return image.isNull() ? m_images.value(int(ControlState::Normal)) : image;
}

// An empty title stored for a state reads as unset, so it cannot blank the button while Normal has
// a title.
QString Button::currentTitle() const
{
    const QString title = m_titles.value(int(currentState()));
    return title.isEmpty() ? m_titles.value(int(ControlState::Normal)) : title;
}

void Button::drawRect(QPainter &painter)
{
    const QRectF box = bounds();
    if (m_type == Type::DetailDisclosure) {
        // A blue disc with a white chevron.
        const double d = std::min(box.width(), box.height()) - 6;
        QRectF disc(0, 0, d, d);
        disc.moveCenter(box.center());
        painter.setBrush(Color::rgb(36, 112, 216).toQColor());
        painter.setPen(QPen(Qt::white, 2));
        painter.drawEllipse(disc);
        QPainterPath chevron;
        const QPointF c = disc.center();
        // For a 29 by 31 box d is 23, which puts the chevron's points 2.76 either side of the
        // centre and 5.06 above and below.
        chevron.moveTo(c + QPointF(-d * 0.12, -d * 0.22));
        chevron.lineTo(c + QPointF(d * 0.12, 0));
        chevron.lineTo(c + QPointF(-d * 0.12, d * 0.22));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 2.5));
        painter.drawPath(chevron);
        return;
    }
    const ControlState state = currentState();
    Image background = m_backgrounds.value(int(state));
    if (background.isNull())
        background = m_backgrounds.value(int(ControlState::Normal));
    if (m_type == Type::RoundedRect && background.isNull()) {
        painter.setPen(QPen(Color::rgb(140, 140, 140).toQColor(), 1));
        painter.setBrush(isHighlighted() ? Color::selectionBlue().toQColor() : QColor(Qt::white));
        // The half-point inset keeps the 1-wide outline inside the box: at width 100 it is centred
        // on 0.5 and 99.5.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
    background.draw(painter, box);
    const Image image = currentImage();
    const QString title = currentTitle();
    if (!image.isNull()) {
        // The picture keeps its size, shrunk to fit a smaller button.
        QSizeF size = image.size();
        // A 60 by 30 picture in a 40 by 40 button is drawn at 40 by 20; a smaller picture is not
        // enlarged.
        if (size.width() > box.width() || size.height() > box.height())
            size = size.scaled(box.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(0, 0), size);
        target.moveCenter(box.center());
        image.draw(painter, target);
    }
    if (!title.isEmpty()) {
        painter.setFont(m_font.toQFont());
        painter.setPen(isHighlighted() && m_type == Type::RoundedRect ? QColor(Qt::white) : m_titleColor.toQColor());
        painter.drawText(box, Qt::AlignCenter, Font::laidOutPart(title));
    }
    if (m_showsTouch && isHighlighted()) {
        // The glow reaches zero alpha at half the shorter side, so the fill leaves whatever lies
        // beyond that radius unchanged.
        QRadialGradient glow(box.center(), std::min(box.width(), box.height()) / 2);
        glow.setColorAt(0, QColor(255, 255, 255, 200));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        painter.fillRect(box, glow);
    }
    if (!isEnabled())
        painter.fillRect(box, QColor(255, 255, 255, 100));
}

} // namespace kit
