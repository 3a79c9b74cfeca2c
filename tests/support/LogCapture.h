#pragma once

#include <QString>
#include <QStringList>

// Collects the text of every log line written while it exists (on any
// thread), for tests that check what was or was not logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;
    // The lines that contain text.
    QStringList linesContaining(const QString &text) const;
};
