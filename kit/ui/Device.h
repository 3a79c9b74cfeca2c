#pragma once
#include <QSizeF>
#include <QString>

namespace kit {

enum class UserInterfaceIdiom { Phone, Pad };

// The simulated device's facts. One profile is chosen at start (phone by
// default); tests switch profiles freely.
class Device {
public:
    enum class Profile { Phone, PhoneRetina, Tablet };

    static Device &currentDevice();

    Profile profile() const { return m_profile; }
    void setProfile(Profile profile) { m_profile = profile; }
    // "phone", "phone-retina" or "tablet"; false for anything else.
    static bool profileFromName(const QString &name, Profile *out);

    UserInterfaceIdiom userInterfaceIdiom() const;
    bool isPad() const { return userInterfaceIdiom() == UserInterfaceIdiom::Pad; }
    // The screen in points, portrait, and its pixels per point.
    QSizeF screenSize() const;
    double screenScale() const;

    QString name() const;
    void setName(const QString &name) { m_name = name; }
    // "Phone" or "Tablet"; the localised model is the same text translated.
    QString model() const;
    QString localizedModel() const;
    QString systemName() const { return QStringLiteral("Kit"); }
    QString systemVersion() const { return m_systemVersion; }
    void setSystemVersion(const QString &version) { m_systemVersion = version; }

private:
    Device() = default;
    Profile m_profile { Profile::Phone };
    QString m_name;
    QString m_systemVersion { QStringLiteral("5.1") };
};

} // namespace kit
