/*
 * Answers a request path with the bytes and content type of a picture, video, anthem or web page.
 * MediaLibrary::file picks the kind from the folder and the ending, and the season's recipes
 * decide whether a picture, anthem or page exists. Pictures and anthems are made on first request
 * and kept in one cache under a mutex; pages are put together anew each time, and the video is
 * read once at construction.
 */
#include "MediaLibrary.h"

#include "Season.h"
#include "SeededRandom.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QtEndian>
#include <cmath>

namespace {

// Names inside the media folders: plain words, no way out of a folder.
bool plainName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return pattern.match(name).hasMatch();
}

// Writes a 44-byte header followed by the samples, all numbers little-endian whatever the host.
// The RIFF size leaves out its own first eight bytes, hence 36 plus the data: 48000 samples make
// 96000 data bytes and a RIFF size of 96036.
QByteArray wavFile(const QList<qint16> &samples, int rate)
{
    QByteArray data;
    const auto put32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); data.append(b, 4); };
    const auto put16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); data.append(b, 2); };
    const quint32 bytes = quint32(samples.size() * 2);
    data.append("RIFF");
    put32(36 + bytes);
    data.append("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(quint32(rate));
    put32(quint32(rate * 2));
    put16(2);
    put16(16);
    data.append("data");
    put32(bytes);
    for (const qint16 sample : samples)
        put16(quint16(sample));
    return data;
}

} // namespace

// If the placeholder cannot be read, m_video stays empty and file() answers no ".mp4" path.
MediaLibrary::MediaLibrary(const Season &season)
    : m_season(season)
{
    QFile video(season.dataDir() + QStringLiteral("/media/placeholder.mp4"));
    if (video.open(QIODevice::ReadOnly))
        m_video = video.readAll();
}

std::optional<MediaLibrary::File> MediaLibrary::file(const QString &path)
{
    // The folder keeps its closing slash: "/media/video/a.mp4" splits into "/media/video/" and
    // "a.mp4". The comparisons below rely on that.
    const QString name = path.section(QLatin1Char('/'), -1);
    const QString folder = path.left(path.size() - name.size());
    if (path.startsWith(QLatin1String("/pages/")))
        return page(path);
    if (name.endsWith(QLatin1String(".png")))
        return picture(path.chopped(4));
    if (name.endsWith(QLatin1String(".mp4")) && plainName(name.chopped(4)) && !m_video.isEmpty()) {
        // Match videos come as a stream with no length, the others with one.
        if (folder == QLatin1String("/media/video/"))
            return File{m_video, "video/mp4", false};
        if (folder == QLatin1String("/media/stream/"))
            return File{m_video, "video/mp4", true};
    }
    if (folder == QLatin1String("/media/anthems/") && name.endsWith(QLatin1String(".wav")))
        return anthem(name.chopped(4));
    return std::nullopt;
}

// Suffixes come off from the end, the scale before the icon mark, so "image_team-icon@2x" finds
// the recipe of "image_team" and gives 80 by 80 pixels.
std::optional<MediaLibrary::File> MediaLibrary::picture(const QString &address)
{
    QString base = address;
    int scale = 1;
    if (base.endsWith(QLatin1String("@2x")))
        scale = 2, base.chop(3);
    else if (base.endsWith(QLatin1String("@1x")))
        base.chop(3);
    const bool icon = base.endsWith(QLatin1String("-icon"));
    if (icon)
        base.chop(5);
    const PictureRecipe *recipe = m_season.picture(base);
    if (!recipe)
        return std::nullopt;

    // The recipe is checked before the cache is touched, so unknown addresses leave no entries.
    // The key is the full address, which keeps each size and icon variant apart. The reference
    // into the hash is used only under the lock, and the returned File is built before the lock is
    // released.
    std::lock_guard lock(m_mutex);
    QByteArray &png = m_cache[address];
    if (png.isEmpty()) {
        const int width = (icon ? iconSize : recipe->width) * scale;
        const int height = (icon ? iconSize : recipe->height) * scale;
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(recipe->background);
        // Text needs the GUI application's fonts; without one the box stays plain.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QPainter painter(&image);
            painter.setPen(recipe->foreground);
            QFont font = painter.font();
            font.setBold(true);
            // A third of the shorter edge, but at least 8 pixels: a 240 by 160 picture gets 53, an
            // icon of 40 gets 13.
            font.setPixelSize(std::max(8, std::min(width, height) / 3));
            painter.setFont(font);
            painter.drawText(image.rect(), Qt::AlignCenter, recipe->label);
        }
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    return File{png, "image/png", false};
}

std::optional<MediaLibrary::File> MediaLibrary::anthem(const QString &alias)
{
    if (!m_season.hasAnthem(alias))
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    // The prefix keeps anthems apart from picture addresses in the shared cache.
    QByteArray &wav = m_cache[QStringLiteral("anthem:") + alias];
    if (wav.isEmpty()) {
        // Twenty notes of a pentatonic tune, a tune of its own for every club.
        constexpr int rate = 8000;
        constexpr double scaleHz[] = {261.63, 293.66, 329.63, 392.0, 440.0, 523.25};
        SeededRandom random(QStringLiteral("anthem-") + alias);
        QList<qint16> samples;
        for (int note = 0; note < 20; ++note) {
            const double hz = scaleHz[random.range(0, 5)];
            const int length = rate * 3 / 10;
            for (int i = 0; i < length; ++i) {
                // Each note fades in and out over 200 samples, 25 ms at this rate, so that
                // neighbouring notes join without a click. A note has 2400 samples, or 0.3
                // seconds, and the whole tune six seconds.
                const double envelope = std::min(1.0, std::min(i, length - i) / 200.0);
                samples.append(qint16(9000 * envelope * std::sin(2 * M_PI * hz * i / rate)));
            }
        }
        wav = wavFile(samples, rate);
    }
    return File{wav, "audio/wav", false};
}

// The title is escaped here but the body goes in as it stands, so whoever adds a page must supply
// finished HTML. Only the season is read, so no lock is taken.
std::optional<MediaLibrary::File> MediaLibrary::page(const QString &path) const
{
    const PageRecipe *recipe = m_season.page(path);
    if (!recipe)
        return std::nullopt;
    const QString title = recipe->title.toHtmlEscaped();
    const QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                        "<body><h1>%1</h1>%2</body></html>\n")
                             .arg(title, recipe->bodyHtml);
    return File{html.toUtf8(), "text/html; charset=utf-8", false};
}
