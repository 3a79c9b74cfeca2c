#pragma once
#include <QString>

namespace kit {

// Interface orientations with the platform's values.
enum class InterfaceOrientation : int {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
};

class Orientation {
public:
    static bool isLandscape(InterfaceOrientation o)
    {
        return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight;
    }
    static bool isPortrait(InterfaceOrientation o) { return !isLandscape(o); }
    // "portrait", "upside-down", "landscape-left", "landscape-right" or the
    // numbers 1 to 4; false for anything else.
    static bool fromName(const QString &name, InterfaceOrientation *out);
};

} // namespace kit
