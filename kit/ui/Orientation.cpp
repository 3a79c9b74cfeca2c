/*
 * Turns an orientation name or number into the enum by searching a fixed table from the top.
 * Matching is exact, so case and spaces count, and plain "landscape" gives LandscapeLeft.
 */
#include "kit/ui/Orientation.h"

namespace kit {

bool Orientation::fromName(const QString &name, InterfaceOrientation *out)
{
    static const struct { const char *name; InterfaceOrientation value; } names[] = {
        { "portrait", InterfaceOrientation::Portrait },
        { "upside-down", InterfaceOrientation::PortraitUpsideDown },
        { "landscape-left", InterfaceOrientation::LandscapeLeft },
        { "landscape-right", InterfaceOrientation::LandscapeRight },
        { "landscape", InterfaceOrientation::LandscapeLeft },
        { "1", InterfaceOrientation::Portrait },
        { "2", InterfaceOrientation::PortraitUpsideDown },
        { "3", InterfaceOrientation::LandscapeLeft },
        { "4", InterfaceOrientation::LandscapeRight },
    };
    for (const auto &entry : names) {
        if (name == QLatin1String(entry.name)) {
            // A null out is allowed, for callers that only test the name; on failure out is left
            // untouched.
            if (out)
                *out = entry.value;
            return true;
        }
    }
    return false;
}

} // namespace kit
