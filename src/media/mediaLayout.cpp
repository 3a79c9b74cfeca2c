/*
 * Shortens the screen bounds by the navigation bar's height plus 20.
 */
#include "media/mediaLayout.h"

#include "ui/DeviceDetection.h"

QRectF mediaScreenFrame()
{
    QRectF frame = DeviceDetection::screenBounds();
    frame.setHeight(frame.height() - DeviceDetection::navigationBarHeight() - 20);
    return frame;
}
