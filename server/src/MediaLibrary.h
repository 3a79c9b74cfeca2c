#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <mutex>
#include <optional>

class Season;

// The files behind the addresses the season names: pictures drawn on first
// request (a coloured box with initials, in the "@1x", "@2x", plain and
// "-icon" variants), the placeholder video, generated anthems and small web
// pages. Safe to call from the HTTP threads.
class MediaLibrary
{
public:
    struct File
    {
        QByteArray body;
        QByteArray contentType;
        bool withoutLength = false; // sent chunked, with no Content-Length
    };

    explicit MediaLibrary(const Season &season);

    // The file for a request path, or none for an address the season does not name.
    std::optional<File> file(const QString &path);

    static constexpr int iconSize = 40;

private:
    std::optional<File> picture(const QString &path);
    std::optional<File> anthem(const QString &alias);
    std::optional<File> page(const QString &path) const;

    const Season &m_season;
    QByteArray m_video;
    std::mutex m_mutex;
    QHash<QString, QByteArray> m_cache;
};
