/*
 * Finds resource files by relative name under a list of roots, and answers information keys from
 * overrides or the application's own properties. A name is checked first, then tried under each
 * root in order until a regular file is found; the URL form builds on that path. Roots and
 * overrides are static and shared by the whole process.
 */
#include "kit/ui/Bundle.h"

#include "kit/ui/UiLog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

namespace kit {

namespace {
QStringList &roots()
{
    // Built on first use, so other static initialisers may call in early; the reference lets
    // setResourceRoots() replace the list in place.
    static QStringList list { QStringLiteral(":/") };
    return list;
}

QHash<QString, QVariant> &infoOverrides()
{
    static QHash<QString, QVariant> values;
    return values;
}

QString joined(const QString &root, const QString &name)
{
    // Root ":/" with "a.png" gives ":/a.png", and "/data" gives "/data/a.png", without a doubled
    // slash.
    if (root.endsWith(QLatin1Char('/')))
        return root + name;
    return root + QLatin1Char('/') + name;
}
} // namespace

QStringList Bundle::resourceRoots() { return roots(); }
void Bundle::setResourceRoots(const QStringList &list) { roots() = list; }

bool Bundle::isSafeResourceName(const QString &name)
{
    if (name.isEmpty() || name.contains(QChar(0)) || name.contains(QLatin1Char('\\')))
        return false;
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char(':')) || name.startsWith(QLatin1Char('~')))
        return false;
    // Refuses a colon in second place, as in "c:x".
    if (name.size() > 1 && name.at(1) == QLatin1Char(':'))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        // Only a whole component counts: "a/../b" is refused, "a..b/c" passes.
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

QString Bundle::pathForResource(const QString &name)
{
    if (!isSafeResourceName(name)) {
        qCDebug(kitUi) << "pathForResource: refused resource name" << name;
        return {};
    }
    for (const QString &root : roots()) {
        const QString path = joined(root, name);
        const QFileInfo info(path);
        // A folder of that name does not match, and the search goes on to the next root.
        if (info.exists() && info.isFile())
            return path;
    }
    return {};
}

QUrl Bundle::urlForResource(const QString &name)
{
    const QString path = pathForResource(name);
    if (path.isEmpty())
        return {};
    // ":/a.png" becomes "qrc:/a.png".
    if (path.startsWith(QLatin1Char(':')))
        return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

QVariant Bundle::infoValue(const QString &key)
{
    // Tested by presence, so an override holding an invalid QVariant still hides the default.
    if (infoOverrides().contains(key))
        return infoOverrides().value(key);
    if (key == QLatin1String("CFBundleVersion") || key == QLatin1String("CFBundleShortVersionString"))
        return QCoreApplication::applicationVersion();
    if (key == QLatin1String("CFBundleName") || key == QLatin1String("CFBundleDisplayName"))
        return QCoreApplication::applicationName();
    return {};
}

void Bundle::setInfoValue(const QString &key, const QVariant &value)
{
    infoOverrides().insert(key, value);
}

} // namespace kit
