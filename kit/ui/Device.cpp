/*
 * Answers questions about one simulated device from a single shared object, whose profile decides
 * idiom, screen size and scale. Pad-ness is derived from the idiom, and the model text from
 * pad-ness, so switching the profile changes them all at once.
 */
#include "kit/ui/Device.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace kit {

Device &Device::currentDevice()
{
    static Device device;
    return device;
}

bool Device::profileFromName(const QString &name, Profile *out)
{
    Profile profile;
    if (name == QLatin1String("phone"))
        profile = Profile::Phone;
    else if (name == QLatin1String("phone-retina"))
        profile = Profile::PhoneRetina;
    else if (name == QLatin1String("tablet"))
        profile = Profile::Tablet;
    else
        return false;
    // A null out is allowed and makes this a plain validity test. An unknown name returns before
    // this point and leaves *out untouched.
    if (out)
        *out = profile;
    return true;
}

UserInterfaceIdiom Device::userInterfaceIdiom() const
{
    return m_profile == Profile::Tablet ? UserInterfaceIdiom::Pad : UserInterfaceIdiom::Phone;
}

QSizeF Device::screenSize() const
{
    return m_profile == Profile::Tablet ? QSizeF(768, 1024) : QSizeF(320, 480);
}

double Device::screenScale() const
{
    // Only the scale tells the two phones apart: 320 by 480 points are 640 by 960 pixels at scale
    // 2.
    return m_profile == Profile::PhoneRetina ? 2.0 : 1.0;
}

QString Device::name() const
{
    return m_name.isEmpty() ? QSysInfo::machineHostName() : m_name;
}

QString Device::model() const
{
    return isPad() ? QStringLiteral("Tablet") : QStringLiteral("Phone");
}

QString Device::localizedModel() const
{
    // The source text is computed, so both model words must exist in the translations under this
    // context.
    return QCoreApplication::translate("kit::Device", qPrintable(model()));
}

} // namespace kit
