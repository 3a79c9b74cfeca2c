/*
 * Builds fonts sized in pixels and measures text with them, rounding results up to whole points so
 * that a frame made from them does not fall short by a fraction. Both text measurements pass
 * through laidOutPart(), which cuts long texts and records the longest length in a counter shared
 * by all fonts.
 */
#include "kit/ui/Font.h"

#include <QFontMetricsF>
#include <atomic>
#include <cmath>
#include <limits>

namespace kit {

namespace {
// One face for every system font, so that sizes measured in tests are the
// sizes drawn on every machine.
const QString systemFamily = QStringLiteral("DejaVu Sans");

std::atomic<qsizetype> longestLaidOut { 0 };
}

Font::Font() : Font(systemFamily, 17, false) { }

Font::Font(const QString &family, double size, bool bold) : m_size(size)
{
    m_font.setFamily(family);
    // QFont needs a whole pixel size above 0. A size of 12.5 is drawn at 13, while pointSize()
    // still reports 12.5.
    m_font.setPixelSize(std::max(1, int(std::lround(size))));
    m_font.setBold(bold);
    m_font.setStyleStrategy(QFont::PreferAntialias);
}

Font Font::systemFont(double size) { return Font(systemFamily, size, false); }
Font Font::boldSystemFont(double size) { return Font(systemFamily, size, true); }
Font Font::fontWithName(const QString &name, double size) { return Font(name, size, false); }

double Font::lineHeight() const
{
    return std::ceil(QFontMetricsF(m_font).lineSpacing());
}

double Font::heightOfText(const QString &text, double width) const
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(m_font);
    const QRectF box(0, 0, std::max(1.0, width), std::numeric_limits<int>::max() / 4);
    return std::ceil(metrics.boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, laidOutPart(text)).height());
}

double Font::widthOfText(const QString &text) const
{
    return std::ceil(QFontMetricsF(m_font).horizontalAdvance(laidOutPart(text)));
}

QString Font::laidOutPart(const QString &text)
{
    qsizetype length = std::min(text.size(), maximumLaidOutLength);
    // When the cut would split a surrogate pair, the first half is dropped as well, leaving 16383
    // units.
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    qsizetype longest = longestLaidOut.load();
    // A failed exchange reloads longest, so the loop ends once another thread has stored a length
    // at least as great.
    while (length > longest && !longestLaidOut.compare_exchange_weak(longest, length)) { }
    return length == text.size() ? text : text.left(length);
}

qsizetype Font::longestLaidOutLength()
{
    return longestLaidOut.load();
}

void Font::resetLongestLaidOutLength()
{
    longestLaidOut.store(0);
}

} // namespace kit
