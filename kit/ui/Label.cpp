#include "kit/ui/Label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace kit {

namespace {

// Whether a text holds a character that may end a line of a text layout: a
// control character (a line feed, a vertical tab) or a Unicode line or
// paragraph separator.
bool hasLineBreak(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x85 || u == 0x2028 || u == 0x2029)
            return true;
    }
    return false;
}

} // namespace

Label::Label(const QRectF &frame) : View(frame)
{
    setBackgroundColor(Color::whiteColor());
}

void Label::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    update();
}

void Label::setFont(const Font &font)
{
    m_font = font;
    update();
}

void Label::setTextColor(const Color &color)
{
    m_textColor = color;
    update();
}

void Label::setTextAlignment(TextAlignment alignment)
{
    m_alignment = alignment;
    update();
}

void Label::setNumberOfLines(int lines)
{
    // Negative counts become 0, which means no limit.
    m_numberOfLines = std::max(0, lines);
    update();
}

void Label::setShadowColor(const Color &color)
{
    m_shadowColor = color;
    update();
}

void Label::setShadowOffset(const QPointF &offset)
{
    m_shadowOffset = offset;
    update();
}

void Label::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void Label::sizeToFit()
{
    QRectF f = frame();
    // Without a width there is nothing to wrap at, so the text is measured on one line even when
    // more are allowed.
    if (m_numberOfLines == 1 || f.width() <= 0) {
        f.setSize(QSizeF(m_font.widthOfText(m_text), m_font.lineHeight()));
    } else {
        double height = m_font.heightOfText(m_text, f.width());
        // With a line height of 20, text that wraps to 100 and a limit of 2 lines gives 40.
        if (m_numberOfLines > 0)
            height = std::min(height, m_font.lineHeight() * m_numberOfLines);
        f.setHeight(height);
    }
    setFrame(f);
}

void Label::drawRect(QPainter &painter)
{
    if (m_text.isEmpty())
        return;
    // Only as much as any frame can show is laid out and elided.
    const QString text = Font::laidOutPart(m_text);
    const QFont font = m_font.toQFont();
    const QFontMetricsF metrics(font);
    const double width = bounds().width();
    const double lineHeight = metrics.lineSpacing();

    // Break the text into lines at the width, keeping at most numberOfLines.
    // A text without a line break that is kept on one line, or that fits the
    // width, is its own only line: most labels are, and laying them out here
    // would shape their text once more on every paint.
    QList<QPair<int, int>> lines;
    if (!hasLineBreak(text) && (m_numberOfLines == 1 || metrics.horizontalAdvance(text) <= width)) {
        lines.append({ 0, int(text.size()) });
    } else {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(m_numberOfLines == 1 ? QTextOption::NoWrap : QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            lines.append({ line.textStart(), line.textLength() });
        }
        layout.endLayout();
    }
    const int maxLines = m_numberOfLines == 0 ? int(lines.size()) : m_numberOfLines;
    const bool truncated = lines.size() > maxLines;
    if (truncated)
        lines.resize(maxLines);

    const double textHeight = lineHeight * lines.size();
    double y = (bounds().height() - textHeight) / 2;
    painter.setFont(font);
    for (int i = 0; i < lines.size(); ++i) {
        QString part = text.mid(lines[i].first, lines[i].second).trimmed();
        const bool last = i == lines.size() - 1;
        if (last && (truncated || metrics.horizontalAdvance(part) > width)) {
            const QString rest = text.mid(lines[i].first).simplified();
            part = metrics.elidedText(rest, Qt::ElideRight, width);
        }
        Qt::Alignment align = Qt::AlignVCenter;
        align |= m_alignment == TextAlignment::Center ? Qt::AlignHCenter
                 : m_alignment == TextAlignment::Right ? Qt::AlignRight : Qt::AlignLeft;
        const QRectF lineRect(0, y, width, lineHeight);
        if (!m_shadowColor.isClear()) {
            painter.setPen(m_shadowColor.toQColor());
            painter.drawText(lineRect.translated(m_shadowOffset), int(align), part);
        }
        painter.setPen((m_highlighted ? m_highlightedTextColor : m_textColor).toQColor());
        painter.drawText(lineRect, int(align), part);
        y += lineHeight;
    }
}

} // namespace kit
