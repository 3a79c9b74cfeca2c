#pragma once

class QObject;

namespace kit {

class MediaPlayerBackend;

// Loads the media module once per process, when the first player is made.
class MediaPlayerLoader {
public:
    // A new player engine, child of parent, that follows the system volume;
    // null when the module cannot be loaded (logged once).
    static MediaPlayerBackend *create(QObject *parent);
};

} // namespace kit
