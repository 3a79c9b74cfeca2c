#include "kit/foundation/Dates.h"

#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <optional>

namespace kit {

namespace {

std::atomic<bool> clockSet { false };
std::atomic<qint64> clockSeconds { 0 };

QMutex zoneMutex;
std::optional<QTimeZone> testZone;

QLocale::FormatType formatFor(Dates::Style style)
{
    return style == Dates::Style::Full ? QLocale::LongFormat : QLocale::ShortFormat;
}

// A short time is hours and minutes. Some locales' short form (the C locale's
// "HH:mm:ss", which a machine without a configured locale runs in) carries
// seconds too; they are taken out.
QString timeFormat(const QLocale &locale, Dates::Style style)
{
    const QString format = locale.timeFormat(formatFor(style));
    if (style != Dates::Style::Short)
        return format;
    // Every ":s", ":ss", ".s" or ".ss" goes (no regular expression: this runs
    // for the status bar's clock before the first screen shows).
    QString shortFormat;
    shortFormat.reserve(format.size());
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if ((c == QLatin1Char(':') || c == QLatin1Char('.')) && i + 1 < format.size() && format.at(i + 1) == QLatin1Char('s')) {
            i += (i + 2 < format.size() && format.at(i + 2) == QLatin1Char('s')) ? 2 : 1;
            continue;
        }
        shortFormat.append(c);
    }
    return shortFormat;
}

} // namespace

qint64 Dates::now()
{
    if (clockSet)
        return clockSeconds;
    return QDateTime::currentSecsSinceEpoch();
}

void Dates::setNowForTesting(qint64 secondsSince1970)
{
    // The value goes in before the flag, so a reader that sees the flag set also finds the new
    // seconds.
    clockSeconds = secondsSince1970;
    clockSet = true;
}

void Dates::advanceNowForTesting(qint64 seconds)
{
    // On a running clock this also freezes it: now() gives the real time once, and the sum is then
    // fixed.
    setNowForTesting(now() + seconds);
}

void Dates::clearNowForTesting()
{
    clockSet = false;
}

QTimeZone Dates::timeZone()
{
    const QMutexLocker locker(&zoneMutex);
    return testZone.value_or(QTimeZone::systemTimeZone());
}

void Dates::setTimeZoneForTesting(const QTimeZone &zone)
{
    const QMutexLocker locker(&zoneMutex);
    // An invalid zone, such as a default-constructed QTimeZone, removes the override.
    testZone = zone.isValid() ? std::optional<QTimeZone>(zone) : std::nullopt;
}

QDateTime Dates::dateTime(qint64 secondsSince1970)
{
    return dateTime(secondsSince1970, timeZone());
}

QDateTime Dates::dateTime(qint64 secondsSince1970, const QTimeZone &zone)
{
    return QDateTime::fromSecsSinceEpoch(secondsSince1970, zone);
}

QString Dates::text(qint64 secondsSince1970, Style date, Style time)
{
    const QDateTime moment = dateTime(secondsSince1970);
    const QLocale locale;
    // With both styles None the list stays empty, and so does the text.
    QStringList parts;
    if (date != Style::None)
        parts.append(locale.toString(moment.date(), formatFor(date), calendar()));
    if (time != Style::None)
        parts.append(locale.toString(moment.time(), timeFormat(locale, time)));
    return parts.join(QLatin1Char(' '));
}

QString Dates::defaultText(qint64 secondsSince1970)
{
    return QDateTime::fromSecsSinceEpoch(secondsSince1970, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
}

} // namespace kit
