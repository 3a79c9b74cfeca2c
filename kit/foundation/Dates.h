#pragma once

#include <QCalendar>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace kit {

// Time as whole seconds since 1970 (64 bits) and its texts in the device's
// locale (QLocale(), which tests may set with QLocale::setDefault), calendar
// and time zone. Everything time-based reads now() so tests can set the clock.
class Dates {
public:
    enum class Style { None, Short, Full };

    static qint64 now();
    static QDateTime currentDateTime() { return dateTime(now()); }
    static void setNowForTesting(qint64 secondsSince1970);
    static void advanceNowForTesting(qint64 seconds);
    static void clearNowForTesting();

    static QTimeZone timeZone();
    static void setTimeZoneForTesting(const QTimeZone &zone);
    static QCalendar calendar() { return QCalendar(); }

    // The instant in the current time zone.
    static QDateTime dateTime(qint64 secondsSince1970);
    // The same in a zone taken once (timeZone()) for many instants: making
    // the system's zone costs more than the conversion.
    static QDateTime dateTime(qint64 secondsSince1970, const QTimeZone &zone);
    // Date and time parts in the locale's short or full form; Style::None leaves a part out.
    static QString text(qint64 secondsSince1970, Style date, Style time);
    static QString shortTimeText(qint64 secondsSince1970) { return text(secondsSince1970, Style::None, Style::Short); }
    // The plain default text of an instant, "2026-05-01 18:30:00 +0000" (UTC).
    static QString defaultText(qint64 secondsSince1970);
};

} // namespace kit
