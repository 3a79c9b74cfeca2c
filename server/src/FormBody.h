#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// A decoded application/x-www-form-urlencoded body, read strictly: every
// pair needs its "=", escapes must be whole and the text UTF-8. Empty pairs
// are skipped, so the app's leading "&" is fine. The first of repeated keys
// counts, so a stray extra pair can never override the one the app meant.
class FormBody
{
public:
    FormBody() = default;
    explicit FormBody(const QList<QPair<QString, QString>> &pairs) : m_pairs(pairs) {}

    // The decoded form, or none with the reason in `error`.
    static std::optional<FormBody> parse(const QByteArray &body, QString *error);

    bool contains(const QString &key) const;
    QString value(const QString &key) const;
    const QList<QPair<QString, QString>> &pairs() const { return m_pairs; }

private:
    QList<QPair<QString, QString>> m_pairs;
};
