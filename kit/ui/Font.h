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
    bool operator==(const Font &other) const { return m_font == other.m_font; }

private:
    Font(const QString &family, double size, bool bold);
    QFont m_font;
    double m_size { 17 };
};

} // namespace kit
