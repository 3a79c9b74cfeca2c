#pragma once
#include <QColor>

namespace kit {

// A colour with alpha. Components are given the way screens write them:
// 0..255 for red, green and blue, 0..1 for alpha.
class Color {
public:
    Color() = default;
    Color(const QColor &c) : m_color(c) { }
    static Color rgb(int r, int g, int b, double alpha = 1.0);
    static Color fromFloats(double r, double g, double b, double alpha = 1.0);
    static Color white(double whiteLevel, double alpha = 1.0);
    static Color clear() { return Color(QColor(0, 0, 0, 0)); }
    static Color whiteColor() { return rgb(255, 255, 255); }
    static Color blackColor() { return rgb(0, 0, 0); }
    static Color grayColor() { return white(0.5); }
    static Color lightGrayColor() { return white(2.0 / 3.0); }
    static Color darkGrayColor() { return white(1.0 / 3.0); }
    // The platform's selection highlight.
    static Color selectionBlue() { return rgb(4, 116, 228); }

    double alpha() const { return m_color.alphaF(); }
    bool isClear() const { return m_color.alpha() == 0; }
    Color withAlpha(double alpha) const;
    QColor toQColor() const { return m_color; }
    operator QColor() const { return m_color; }
    bool operator==(const Color &other) const { return m_color == other.m_color; }

private:
    QColor m_color { 0, 0, 0, 0 };
};

} // namespace kit
