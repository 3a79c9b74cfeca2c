/*
 * Holds the shared volume, limited to 0 to 1, and signals only real changes.
 */
#include "kit/media/SystemVolume.h"

#include <algorithm>

namespace kit {

SystemVolume &SystemVolume::shared()
{
    static SystemVolume volume;
    return volume;
}

void SystemVolume::setVolume(double volume)
{
    volume = std::clamp(volume, 0.0, 1.0);
    // Adding 1 keeps the relative comparison meaningful when a volume is 0.
    if (qFuzzyCompare(volume + 1.0, m_volume + 1.0))
        return;
    m_volume = volume;
    Q_EMIT volumeChanged(volume);
}

} // namespace kit
