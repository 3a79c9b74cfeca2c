/*
 * Sends both forms of log() through one category; the printf form builds its line first and hands
 * it on.
 */
#include "kit/foundation/Log.h"

#include <cstdarg>

Q_LOGGING_CATEGORY(kaldoLog, "kaldo", QtDebugMsg)

namespace kit {

void log(const QString &line)
{
    qCDebug(kaldoLog).noquote() << line;
}

void log(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const QString line = QString::vasprintf(format, args);
    va_end(args);
    log(line);
}

} // namespace kit
