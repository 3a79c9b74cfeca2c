#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

namespace kit {

// The application's bundle: its resources, looked up by relative name under
// the resource roots (Qt resources ":/" by default, or folders), and its
// information values ("CFBundleVersion").
class Bundle {
public:
    // The roots searched in order. A root is ":/" style or a folder path.
    static QStringList resourceRoots();
    static void setResourceRoots(const QStringList &roots);

    // True when a relative resource name is acceptable: not empty, no NUL,
    // not absolute, no ".." component, no backslash or drive letter, so a
    // name can never reach outside the resource roots.
    static bool isSafeResourceName(const QString &name);
    // The path of an existing resource, or empty (missing or refused name).
    static QString pathForResource(const QString &name);
    // A URL for a resource: "qrc:" for Qt resources, "file:" for folders.
    static QUrl urlForResource(const QString &name);

    // "CFBundleVersion" is the application version unless set otherwise;
    // "CFBundleName" and "CFBundleDisplayName" the application name.
    static QVariant infoValue(const QString &key);
    static void setInfoValue(const QString &key, const QVariant &value);
};

} // namespace kit
