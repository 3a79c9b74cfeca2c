/*
 * Copies a video into the user's movies folder on a pool thread and reports the outcome on the
 * application's thread. saveVideo gives the worker its own copies of the paths and the callback;
 * copyIntoAlbum does the file work and returns an empty text for success or a message for failure.
 */
#include "kit/media/PhotoAlbum.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadPool>

namespace kit {

namespace {

QString copyIntoAlbum(const QString &path, const QString &album)
{
    const QFileInfo source(path);
    if (!source.isFile() || !source.isReadable())
        return QStringLiteral("The video file %1 cannot be read").arg(path);
    if (!QDir().mkpath(album))
        return QStringLiteral("The folder %1 cannot be made").arg(album);
    // A name such as ".mov" has no base, so it is saved as "video.mov".
    const QString base = source.completeBaseName().isEmpty() ? QStringLiteral("video") : source.completeBaseName();
    const QString suffix = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    // QFile::copy never overwrites, so a name another save took meanwhile is
    // simply passed over.
    for (int n = 0; n < 10000; ++n) {
        // Tries "clip.mp4" first, then "clip-1.mp4" up to "clip-9999.mp4".
        const QString name = n == 0 ? base + suffix : QStringLiteral("%1-%2%3").arg(base).arg(n).arg(suffix);
        const QString target = QDir(album).filePath(name);
        if (QFileInfo::exists(target))
            continue;
        if (QFile::copy(path, target))
            return QString();
        // If the target still does not exist, the copy failed for a reason other than a taken
        // name, and further names would not help.
        if (!QFileInfo::exists(target))
            return QStringLiteral("The video could not be copied to %1").arg(target);
    }
    return QStringLiteral("No free file name in %1").arg(album);
}

} // namespace

QString PhotoAlbum::albumPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
}

// Tests only for a readable regular file; the contents are not examined.
bool PhotoAlbum::isVideoCompatible(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

void PhotoAlbum::saveVideo(const QString &path, QObject *context, Completion completion)
{
    const QString album = albumPath();
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([path, album, guard, completion = std::move(completion)] {
        const QString error = copyIntoAlbum(path, album);
        // Queued to the application object so that the context is checked and the callback called
        // on its thread, not on the worker.
        QMetaObject::invokeMethod(
            qApp, [guard, completion, error] {
                if (guard && completion)
                    completion(error);
            },
            Qt::QueuedConnection);
    });
}

} // namespace kit
