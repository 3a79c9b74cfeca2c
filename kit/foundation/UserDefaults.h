#pragma once

#include <QMutex>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace kit {

// The preferences store: values under keys in a QSettings file in the XDG
// config folder (organisation and application name of the process).
// Numbers may read back as texts after a restart (the file is text), so
// integer() accepts both. A change is on disk once the call that made it
// returns, whichever thread made it; reads are safe on any thread.
// "AppleLanguages" is not stored: it is the device's language list, derived
// from its locale unless the simulated device sets it.
class UserDefaults {
public:
    static UserDefaults &standard();

    QVariant object(const QString &key) const;
    // A null QString when the key is missing or holds no text.
    QString string(const QString &key) const;
    // A number, or a text read as an integer (leading blanks, a sign, digits
    // up to the first other character); 0 when missing or not a number.
    qint64 integer(const QString &key) const;
    QStringList stringList(const QString &key) const;
    bool contains(const QString &key) const;

    // An invalid value removes the key.
    void setObject(const QString &key, const QVariant &value);
    void setString(const QString &key, const QString &value) { setObject(key, value); }
    void setInteger(const QString &key, qint64 value) { setObject(key, value); }
    void setStringList(const QString &key, const QStringList &value) { setObject(key, value); }
    // Several values in one write to the disk: either all of them are stored
    // or, when the app is killed before the write, none (an invalid value
    // removes its key).
    void setObjects(const QVariantMap &values);
    void remove(const QString &key);
    void synchronize();

    // The device's preferred languages as language codes, first entry first ("de", "en").
    QStringList appleLanguages() const;
    // The simulated device's language list; an empty list goes back to the locale.
    void setAppleLanguages(const QStringList &languages);

    static QString appleLanguagesKey() { return QStringLiteral("AppleLanguages"); }
    // The integer-reading rule used by integer(), for texts from anywhere.
    static qint64 integerFromText(const QString &text);

private:
    UserDefaults();
    QSettings &settings() const;
    // Writes the changes out; called with the mutex held.
    void commit() const;
    void takeOverEarlierFile() const;

    mutable QMutex m_mutex;
    mutable std::unique_ptr<QSettings> m_settings;
    QStringList m_languages;
};

} // namespace kit
