/*
 * Answers layout questions from kit's current device, screen and status-bar orientation. Nothing
 * is stored, so an answer holds only until the interface turns and must be asked for again after
 * that. isPad() and interfaceOrientation() supply the conditions on which the sizes and picture
 * postfixes depend.
 */
#include "ui/DeviceDetection.h"

#include <kit/ui/Application.h>
#include <kit/ui/Device.h>
#include <kit/ui/Screen.h>

// The device kind is asked of kit every time rather than remembered: on a
// real run it never changes, and tests switch device profiles between cases.
bool DeviceDetection::isPad()
{
    // Any idiom other than Phone counts as a tablet.
    return kit::Device::currentDevice().userInterfaceIdiom() != kit::UserInterfaceIdiom::Phone;
}

QString DeviceDetection::getImagePostfix()
{
    if (isPad())
        return QStringLiteral("@1x");
    return kit::Screen::scale() == 2.0 ? QStringLiteral("@2x") : QString();
}

QString DeviceDetection::getImagePostfixIgnoringRetina()
{
    return isPad() ? QStringLiteral("@1x") : QString();
}

QRectF DeviceDetection::screenBounds()
{
    QRectF bounds = kit::Screen::bounds();
    // Only the size is swapped, the origin stays: 320 by 480 becomes 480 by 320.
    if (isLandscape(interfaceOrientation()))
        bounds.setSize(bounds.size().transposed());
    return bounds;
}

kit::InterfaceOrientation DeviceDetection::interfaceOrientation()
{
    return kit::Application::sharedApplication()->statusBarOrientation();
}

double DeviceDetection::keyboardHeight()
{
    const bool landscape = isLandscape(interfaceOrientation());
    // The tablet keyboard is taller in landscape, the phone keyboard lower.
    if (isPad())
        return landscape ? 352 : 264;
    return landscape ? 162 : 216;
}

double DeviceDetection::navigationBarHeight()
{
    return isLandscape(interfaceOrientation()) ? 32 : 44;
}

bool DeviceDetection::shouldAutorotate(kit::InterfaceOrientation orientation)
{
    return orientation == kit::InterfaceOrientation::Portrait || isPad();
}
