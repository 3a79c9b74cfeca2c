#include "kit/ui/BarButton.h"

#include "kit/ui/Font.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace kit {

namespace {
// Made at first use, when the application and its screen exist: a font made
// before them carries another resolution, and Qt would then load a second
// face of the same size to paint what it measured with the first.
const Font &barFont()
{
    static const Font font = Font::boldSystemFont(12);
    return font;
}
}

BarButton::BarButton(const std::shared_ptr<BarButtonItem> &item, const Color &tint, bool back)
    : m_item(item), m_tint(tint), m_back(back)
{
    // Passing this as the context ends the connection when the view is destroyed, so a
    // longer-lived item does not call into it.
    connect(item.get(), &BarButtonItem::changed, this, [this] {
        setEnabled(m_item->isEnabled());
        update();
    });
    // The signal reports later changes only, so the starting state is copied here.
    setEnabled(item->isEnabled());
}

double BarButton::preferredWidth() const
{
    if (m_item->width() > 0)
        return m_item->width();
    if (!m_item->image().isNull())
        return m_item->image().size().width() + 16;
    return std::max(34.0, barFont().widthOfText(m_item->title()) + (m_back ? 24 : 18));
}

QRectF BarButton::textBox() const
{
    const QRectF box = bounds().adjusted(0.5, 7.5, -0.5, -7.5);
    // The left 8 points belong to the arrow, so the content is centred in what remains.
    return m_back ? box.adjusted(8, 0, 0, 0) : box;
}

QString BarButton::fittedTitle() const
{
    const QFontMetricsF metrics(barFont().toQFont());
    return metrics.elidedText(Font::laidOutPart(m_item->title()), Qt::ElideRight, std::max(0.0, textBox().width() - 6));
}

void BarButton::setTint(const Color &tint)
{
    m_tint = tint;
    update();
}

void BarButton::tapped()
{
    // The item may be replaced, and this view deleted, by its own action.
    const std::shared_ptr<BarButtonItem> item = m_item;
    sendActions(ControlEvent::TouchUpInside);
    if (!m_back)
        item->trigger();
}

void BarButton::drawRect(QPainter &painter)
{
    const QRectF box = bounds().adjusted(0.5, 7.5, -0.5, -7.5);
    const bool plain = m_item->style() == BarButtonItem::Style::Plain;
    QColor base = m_item->style() == BarButtonItem::Style::Done ? QColor(40, 100, 220) : m_tint.toQColor().darker(115);
    // On a black bar a darker shade would hide the button: it is drawn a little lighter instead.
    if (base.lightness() < 40)
        base = QColor(70, 70, 76);
    if (isHighlighted())
        base = base.darker(140);
    if (!plain) {
        QPainterPath path;
        if (m_back) {
            const double r = 4;
            path.moveTo(box.left(), box.center().y());
            path.lineTo(box.left() + 10, box.top());
            path.lineTo(box.right() - r, box.top());
            path.quadTo(box.topRight(), QPointF(box.right(), box.top() + r));
            path.lineTo(box.right(), box.bottom() - r);
            path.quadTo(box.bottomRight(), QPointF(box.right() - r, box.bottom()));
            path.lineTo(box.left() + 10, box.bottom());
            path.closeSubpath();
        } else {
            path.addRoundedRect(box, 5, 5);
        }
        QLinearGradient gradient(box.topLeft(), box.bottomLeft());
        gradient.setColorAt(0, base.lighter(125));
        gradient.setColorAt(1, base);
        painter.setPen(QPen(base.darker(150), 1));
        painter.setBrush(gradient);
        painter.drawPath(path);
    }
    if (!m_item->image().isNull()) {
        QRectF target(QPointF(0, 0), m_item->image().size());
        target.moveCenter(textBox().center());
        m_item->image().draw(painter, target);
    } else {
        painter.setFont(barFont().toQFont());
        painter.setPen(isEnabled() ? QColor(Qt::white) : QColor(255, 255, 255, 110));
        painter.drawText(textBox(), Qt::AlignCenter, fittedTitle());
    }
}

} // namespace kit
