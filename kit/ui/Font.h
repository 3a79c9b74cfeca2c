#pragma once
#include <QFont>
#include <QString>

namespace kit {

// A font at a size in points (one point is one device-independent pixel),
// with the text measurement screens lay their labels out by.
class Font {
public:
    Font();
    static Font systemFont(double size);
    static Font boldSystemFont(double size);
    // A font by family name ("Arial"); a family the machine lacks falls back
    // to a metric-compatible or the default face, as the desktop does.
    static Font fontWithName(const QString &name, double size);

    double pointSize() const { return m_size; }
    bool isBold() const { return m_font.bold(); }
    QString familyName() const { return m_font.family(); }
    // The height of one line, the distance between two baselines.
    double lineHeight() const;
    // The height of a text wrapped at a width, with no limit on the height.
    // An empty text is 0 high.
    double heightOfText(const QString &text, double width) const;
    // The width of a text on one line.
    double widthOfText(const QString &text) const;
    QFont toQFont() const { return m_font; }

    // Texts are measured and drawn only as far as this many characters: no
    // frame on any device shows as much (a tablet's screen of the smallest
    // text holds a few thousand), and a text of megabytes from a reply would
    // otherwise be laid out whole on every measure and paint.
    static constexpr qsizetype maximumLaidOutLength = 16384;
    // The part of a text that is measured and drawn: the text itself, or its
    // first maximumLaidOutLength characters (never half a character).
    // Everything in kit that measures or lays a text out takes it from here.
    static QString laidOutPart(const QString &text);
    // The longest text laidOutPart() has handed out since the last reset:
    // what tests read to see that no text is laid out whole.
    static qsizetype longestLaidOutLength();
    static void resetLongestLaidOutLength();
    bool operator==(const Font &other) const { return m_font == other.m_font; }

private:
    Font(const QString &family, double size, bool bold);
    QFont m_font;
    double m_size { 17 };
};

} // namespace kit
