#pragma once
// The application object lives in kit/ui; its device-side half is kit/sim/Application.cpp.
#include "kit/ui/Application.h"
