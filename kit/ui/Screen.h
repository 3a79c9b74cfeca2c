#pragma once
#include <QRectF>

namespace kit {

// The device's main screen: bounds in points, always as in portrait (the
// caller swaps them in landscape), and the scale.
class Screen {
public:
    static QRectF bounds();
    static double scale();
};

} // namespace kit
