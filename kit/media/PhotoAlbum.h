#pragma once
// The desktop's stand-in for the phone's photo album: videos are copied into
// the user's Videos folder.
#include <QObject>
#include <QString>
#include <functional>

namespace kit {

class PhotoAlbum {
public:
    // Called with an error text, or an empty text on success.
    using Completion = std::function<void(const QString &error)>;

    static QString albumPath();
    static bool isVideoCompatible(const QString &path);
    // Copies the file under a name not yet taken, off the main thread, then
    // calls completion on the main thread, unless context has gone by then.
    static void saveVideo(const QString &path, QObject *context, Completion completion);
};

} // namespace kit
