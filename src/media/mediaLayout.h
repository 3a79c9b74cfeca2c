#pragma once

#include <QRectF>

// The frame a media screen's root view is made with: the size of the area
// below the status and navigation bars in the current interface
// orientation. The stack that shows the screen places it below its bar and
// sizes it again on every turn; the screen lays its subviews out from it.
QRectF mediaScreenFrame();
