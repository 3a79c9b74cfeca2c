#include "kit/foundation/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace kit {

QString Paths::cachesDirectory()
{
    // Named after the application alone, as it was before the application
    // had an organisation name: the saved videos' index and the favourite
    // clubs stay where earlier versions put them.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QLatin1Char('/')
        + QCoreApplication::applicationName();
    QDir().mkpath(path);
    return path;
}

QString Paths::lastPathComponent(const QString &path)
{
    // Stops at one character, so "///" gives "/" while "a/b//" gives "b".
    qsizetype end = path.size();
    while (end > 1 && path.at(end - 1) == QLatin1Char('/'))
        --end;
    const QString trimmed = path.left(end);
    if (trimmed == QStringLiteral("/"))
        return trimmed;
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

QString Paths::pathExtension(const QString &path)
{
    const QString last = lastPathComponent(path);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    // At 0 the dot starts the name, so ".profile" has no extension; "a.tar.gz" gives "gz".
    if (dot <= 0)
        return {};
    return last.mid(dot + 1);
}

} // namespace kit
