#include "match/matchStatisticsCell.h"

#include "ui/DeviceDetection.h"

#include <kit/ui/Font.h>

namespace {

double fontSize()
{
    return DeviceDetection::isPad() ? 20 : 16;
}

// The smallest size a value steps down to.
constexpr double smallestValueFontSize = 8;

// A value shows whole: its bold font steps down a point at a time until the
// text fits the label's width (three or more digits in the narrow columns).
void fitValueFont(kit::Label *label)
{
    if (label->frame().width() <= 0)
        return; // not laid out yet
    double size = fontSize();
    kit::Font font = kit::Font::boldSystemFont(size);
    while (size > smallestValueFontSize && font.widthOfText(label->text()) > label->frame().width())
        font = kit::Font::boldSystemFont(--size);
    label->setFont(font);
}

kit::Label *makeLabel(bool bold, kit::View *parent)
{
    const double size = fontSize();
    auto *label = new kit::Label;
    label->setFont(bold ? kit::Font::boldSystemFont(size) : kit::Font::systemFont(size));
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setBackgroundColor(kit::Color::clear());
    parent->addSubview(label);
    return label;
}

} // namespace

matchStatisticsCell::matchStatisticsCell(const QString &reuseIdentifier)
    : kit::TableViewCell(Style::Default, reuseIdentifier)
{
    m_left = makeLabel(true, contentView());
    m_middle = makeLabel(false, contentView());
    m_right = makeLabel(true, contentView());
}

void matchStatisticsCell::setCellContent(const QVariantMap &row)
{
    m_left->setText(row.value(QStringLiteral("leftString")).toString());
    m_right->setText(row.value(QStringLiteral("rightString")).toString());
    m_middle->setText(row.value(QStringLiteral("centerString")).toString());
    fitValueFont(m_left);
    fitValueFont(m_right);
}

void matchStatisticsCell::layoutSubviews()
{
    kit::TableViewCell::layoutSubviews();
    const double w = frame().width();
    const double h = frame().height();
    // The rows keep the line height of the full-size font.
    const double line = kit::Font::boldSystemFont(fontSize()).lineHeight();
    const double top = (h - line) / 2;
    // The middle is as wide as the row less twice the left value's right
    // edge; the right value ends where the left one begins, mirrored.
    if (DeviceDetection::isPad()) {
        m_left->setFrame(QRectF(67, top, 40, line));
        m_middle->setFrame(QRectF(107, top, w - 214, line));
        m_right->setFrame(QRectF(w - 107, top, 40, line));
    } else {
        m_left->setFrame(QRectF(15, top, 40, line));
        m_middle->setFrame(QRectF(48, top, w - 110, line));
        m_right->setFrame(QRectF(w - 55, top, 40, line));
    }
    fitValueFont(m_left);
    fitValueFont(m_right);
}
