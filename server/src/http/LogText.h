#pragma once

#include <QString>

// Text for a log line: whatever a request brought along (a task, a path, a
// registration value) is shown with its control characters escaped, so it
// cannot start a forged line or rewrite the terminal.
namespace LogText {
QString escaped(const QString &text);
QString escaped(const QByteArray &bytes); // bytes read as UTF-8
}
