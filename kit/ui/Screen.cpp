/*
 * Answers bounds and scale from the current device on each call, caching nothing.
 */
#include "kit/ui/Screen.h"

#include "kit/ui/Device.h"

namespace kit {

QRectF Screen::bounds() { return QRectF(QPointF(0, 0), Device::currentDevice().screenSize()); }
double Screen::scale() { return Device::currentDevice().screenScale(); }

} // namespace kit
