#pragma once

#include <QString>

namespace kit {

class Paths {
public:
    // The user's caches folder (the generic cache location's folder named
    // after the application), created on first use.
    static QString cachesDirectory();
    // Text rules on paths and addresses alike, "/" separated: the last
    // component ignores trailing slashes and keeps any query ("a/b.mp4?x=1"
    // gives "b.mp4?x=1"); the extension is what follows the last "." of it,
    // empty when there is none.
    static QString lastPathComponent(const QString &path);
    static QString pathExtension(const QString &path);
};

} // namespace kit
