/*
 * Holds the single definition of the category its header declares.
 */
#include "kit/ui/UiLog.h"

Q_LOGGING_CATEGORY(kitUi, "kit.ui")
