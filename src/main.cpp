// Entry point of kaldo: the simulated device host runs the application with
// KaldoAppDelegate as its delegate and returns the run loop's status.
#include "app/KaldoAppDelegate.h"

#include <kit/sim/DeviceHost.h>

#include <QCoreApplication>

int main(int argc, char **argv)
{
    // The preferences file is ~/.config/kaldo/kaldo.conf (under XDG_CONFIG_HOME),
    // and the control socket is named after the app.
    QCoreApplication::setOrganizationName(QStringLiteral("kaldo"));
    QCoreApplication::setApplicationName(QStringLiteral("kaldo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KALDO_VERSION));
    return kit::DeviceHost::run(argc, argv, [] { return std::make_unique<KaldoAppDelegate>(); });
}
