#pragma once
// Device facts every screen asks: tablet or phone, the picture-name postfixes,
// the screen bounds as the interface is turned, keyboard and bar heights.
#include <kit/ui/Orientation.h>

#include <QRectF>
#include <QString>

class DeviceDetection {
public:
    static bool isPad();
    // "@1x" on a tablet, "@2x" on a phone whose screen scale is exactly 2, else "".
    // For remote pictures and the club card's and stadium's header emblems.
    static QString getImagePostfix();
    // "@1x" on a tablet, "" on a phone: for the application's own pictures.
    static QString getImagePostfixIgnoringRetina();
    // The main screen's bounds, width and height swapped in landscape.
    static QRectF screenBounds();
    static kit::InterfaceOrientation interfaceOrientation();
    static bool isLandscape(kit::InterfaceOrientation orientation) { return kit::Orientation::isLandscape(orientation); }
    static double keyboardHeight();
    static double navigationBarHeight();
    // The rotation rule of the application's screens: portrait always, any
    // other orientation only on a tablet.
    static bool shouldAutorotate(kit::InterfaceOrientation orientation);
};
