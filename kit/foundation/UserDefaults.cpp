#include "kit/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMutexLocker>

#include <limits>

namespace kit {

UserDefaults &UserDefaults::standard()
{
    static UserDefaults defaults;
    return defaults;
}

UserDefaults::UserDefaults() = default;

QSettings &UserDefaults::settings() const
{
    // Made on first use, so the application and organisation names are set.
    // The first use may be on a worker thread whose event loop never runs
    // the store's own deferred writes (or has ended): the store belongs to
    // the main thread, and every change is written out at once (commit()).
    if (!m_settings) {
        m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
            QCoreApplication::organizationName(), QCoreApplication::applicationName());
        if (QCoreApplication *app = QCoreApplication::instance())
            m_settings->moveToThread(app->thread());
        takeOverEarlierFile();
    }
    return *m_settings;
}

// Earlier versions had no organisation name, and their preferences went
// into the folder Qt names for that case: the first start with the new file
// takes their values over, so an update loses no choice.
void UserDefaults::takeOverEarlierFile() const
{
    if (QFileInfo::exists(m_settings->fileName()))
        return;
    const QSettings earlier(QSettings::NativeFormat, QSettings::UserScope, QString(), QCoreApplication::applicationName());
    if (earlier.fileName() == m_settings->fileName() || !QFileInfo::exists(earlier.fileName()))
        return;
    const QStringList keys = earlier.allKeys();
    for (const QString &key : keys)
        m_settings->setValue(key, earlier.value(key));
    commit();
}

void UserDefaults::commit() const
{
    // A value handed to the store is on disk when the call returns, so a
    // killed app loses nothing it had shown as chosen.
    m_settings->sync();
}

QVariant UserDefaults::object(const QString &key) const
{
    // Handled before locking, because appleLanguages() takes the same mutex and QMutex is not
    // recursive; the other order would deadlock.
    if (key == appleLanguagesKey())
        return appleLanguages();
    const QMutexLocker locker(&m_mutex);
    return settings().value(key);
}

QString UserDefaults::string(const QString &key) const
{
    const QVariant value = object(key);
    // Lists and maps count as no text. Without this test a string list of one entry would convert
    // to that entry.
    if (!value.isValid() || value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList
        || value.typeId() == QMetaType::QVariantMap)
        return {};
    return value.toString();
}

qint64 UserDefaults::integer(const QString &key) const
{
    const QVariant value = object(key);
    switch (value.typeId()) {
    case QMetaType::QString:
        // Parsed by the rule below and not by QVariant, which would turn "12abc" into 0 where this
        // gives 12.
        return integerFromText(value.toString());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return value.toLongLong();
    case QMetaType::Double:
        // Truncated like a C cast; QVariant would round.
        return static_cast<qint64>(value.toDouble());
    default:
        return 0;
    }
}

QStringList UserDefaults::stringList(const QString &key) const
{
    const QVariant value = object(key);
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList)
        return value.toStringList();
    return {};
}

bool UserDefaults::contains(const QString &key) const
{
    // The language list is never empty, as it falls back to "en", so the key is always present.
    if (key == appleLanguagesKey())
        return true;
    const QMutexLocker locker(&m_mutex);
    return settings().contains(key);
}

void UserDefaults::setObject(const QString &key, const QVariant &value)
{
    if (!value.isValid()) {
        remove(key);
        return;
    }
    const QMutexLocker locker(&m_mutex);
    settings().setValue(key, value);
    commit();
}

void UserDefaults::setObjects(const QVariantMap &values)
{
    const QMutexLocker locker(&m_mutex);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.value().isValid())
            settings().setValue(it.key(), it.value());
        else
            settings().remove(it.key());
    }
    commit();
}

void UserDefaults::remove(const QString &key)
{
    const QMutexLocker locker(&m_mutex);
    settings().remove(key);
    commit();
}

void UserDefaults::synchronize()
{
    const QMutexLocker locker(&m_mutex);
    // Writes pending changes out now and takes in those made by other processes, instead of
    // waiting for QSettings to do it from the event loop.
    settings().sync();
}

QStringList UserDefaults::appleLanguages() const
{
    {
        // The lock covers just the look at m_languages; the locale walk below uses no shared
        // member. The list is worked out anew at each call, so a changed default locale shows.
        const QMutexLocker locker(&m_mutex);
        if (!m_languages.isEmpty())
            return m_languages;
    }
    // The locale's languages as language codes, most preferred first.
    QStringList languages;
    const QLocale locale;
    for (const QString &name : locale.uiLanguages()) {
        const QLocale entry(name);
        // A name that QLocale does not know becomes the C locale and is left out.
        if (entry.language() == QLocale::C || entry.language() == QLocale::AnyLanguage)
            continue;
        const QString code = QLocale::languageToCode(entry.language());
        // Regional variants fold into one code at their first place: "de-DE", "de", "en-US" gives
        // "de", "en".
        if (!languages.contains(code))
            languages.append(code);
    }
    if (languages.isEmpty())
        languages.append(QStringLiteral("en"));
    return languages;
}

void UserDefaults::setAppleLanguages(const QStringList &languages)
{
    const QMutexLocker locker(&m_mutex);
    m_languages = languages;
}

// Reads " -42abc" as -42; a text with no digits after the blanks and sign gives 0. Values beyond
// 64 bits stop at the nearest limit.
qint64 UserDefaults::integerFromText(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        const int digit = text.at(i).unicode() - '0';
        // Tested before multiplying, so the sum cannot overflow. After 922337203685477580 a 7
        // still fits and gives the maximum, while an 8 returns the limit; for a negative text that
        // limit is exactly the value ending in 8.
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

} // namespace kit
