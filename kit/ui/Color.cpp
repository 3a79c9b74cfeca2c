/*
 * Builds colours with every component clamped to its range, so out-of-range input gives the
 * nearest valid colour.
 */
#include "kit/ui/Color.h"

#include <algorithm>

namespace kit {

Color Color::rgb(int r, int g, int b, double alpha)
{
    // For example, 300, -5, 128 becomes 255, 0, 128.
    QColor c(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
    c.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return Color(c);
}

Color Color::fromFloats(double r, double g, double b, double alpha)
{
    QColor c;
    c.setRgbF(std::clamp(r, 0.0, 1.0), std::clamp(g, 0.0, 1.0), std::clamp(b, 0.0, 1.0), std::clamp(alpha, 0.0, 1.0));
    return Color(c);
}

Color Color::white(double whiteLevel, double alpha)
{
    return fromFloats(whiteLevel, whiteLevel, whiteLevel, alpha);
}

Color Color::withAlpha(double alpha) const
{
    // Works on a copy; the colour it is called on keeps its alpha.
    QColor c = m_color;
    c.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return Color(c);
}

} // namespace kit
