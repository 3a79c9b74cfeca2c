#pragma once

#include <QRectF>

// The frame of a media screen's root view below the status and navigation
// bars, in the current interface orientation.
QRectF mediaScreenFrame();
