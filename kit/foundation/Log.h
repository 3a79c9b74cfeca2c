#pragma once

#include <QLoggingCategory>
#include <QString>

// The app's debug log: one line per notable event, in the "kaldo" category,
// enabled by default. Callers never pass passwords or request bodies; there is
// deliberately no helper that logs a request.
Q_DECLARE_LOGGING_CATEGORY(kaldoLog)

namespace kit {

void log(const QString &line);
void log(const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(1, 2);

} // namespace kit
