#pragma once
#include <QLoggingCategory>

// Debug lines of kit's user-interface layer ("kit.ui").
Q_DECLARE_LOGGING_CATEGORY(kitUi)
