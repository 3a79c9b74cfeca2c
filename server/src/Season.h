#pragma once

#include "SeasonRecords.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The sample season: clubs, squads, fixtures, channels, countries and
// languages, read from the JSON files of the data folder; the bulky regular
// parts (44 weeks of fixtures, full squads, every picture and page the data
// names) are generated from them. Immutable once built, so the HTTP threads
// read it without locks.
class Season
{
public:
    struct Options
    {
        QString dataDir;
        QString baseUrl;       // "http://127.0.0.1:8723": the start of every address the data names
        qint64 anchorSecs = 0; // the current week's anchor: matches are placed around it
    };

    explicit Season(const Options &options);

    bool isValid() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }

    QString baseUrl() const { return m_options.baseUrl; }
    QString url(const QString &path) const { return m_options.baseUrl + path; }
    QString dataDir() const { return m_options.dataDir; }
    int weekCount() const { return m_weekCount; }
    int currentWeek() const { return m_currentWeek; }
    QString leagueName() const { return m_league; }

    const QList<Club> &clubs() const { return m_clubs; }
    const Club *club(const QString &teamId) const;
    const QList<SquadPlayer> &players() const { return m_players; }
    const SquadPlayer *player(const QString &playerId) const;
    // The club's list as the squad screen wants it: current players, then those transferred away.
    QList<const SquadPlayer *> squad(int clubIndex) const;
    // The current player with the shirt number, or none.
    const SquadPlayer *playerByNumber(int clubIndex, int number) const;

    const QList<Fixture> &fixtures() const { return m_fixtures; }
    const Fixture *fixture(const QString &matchId) const;
    QList<const Fixture *> week(int week) const;
    QList<const Fixture *> clubFixtures(int clubIndex) const;

    const QJsonArray &channels() const { return m_channels; }
    const QJsonArray &countries() const { return m_countries; }
    const QJsonArray &languages() const { return m_languages; }
    QJsonObject country(const QString &countryId) const;
    // season.json, comments.json and accounts.json as read.
    const QJsonObject &texts() const { return m_texts; }
    const QJsonObject &commentsData() const { return m_commentsData; }
    const QJsonObject &accountsData() const { return m_accountsData; }

    const PictureRecipe *picture(const QString &path) const;
    const PageRecipe *page(const QString &path) const;
    bool hasAnthem(const QString &alias) const { return m_anthems.contains(alias); }

    // The event texts of season.json with %1 the player and %2 the club.
    QString eventText(const QString &group, const QString &alias, const QString &player, const QString &club) const;
    QString eventName(const QString &alias) const { return m_eventNames.value(alias); }

    // The reply with every text that has a translation into `lang` (a code
    // of languages.json, "en" the language of the data) replaced by it.
    QJsonObject translated(const QJsonObject &reply, const QString &lang) const;
    // The codes with translations besides English.
    QStringList translatedLanguages() const { return m_translations.keys(); }

private:
    QJsonObject readFile(const QString &name);
    void loadClubs(const QJsonObject &data);
    void buildSquads(const QJsonObject &data);
    void buildFixtures();
    void addPicture(const QString &path, const QString &label, const QColor &background, const QColor &foreground, int width, int height);
    void addPage(const QString &path, const QString &title, const QString &bodyHtml);
    // A text of the data: a string, or an object of translations by language
    // code with "en" among them. Returns the English text, `fill` applied,
    // and keeps the other languages' texts as its translations.
    QString localText(const QJsonValue &value, const std::function<QString(const QString &)> &fill = {});
    void addTransfers(const Club &club, QHash<int, QJsonObject> &byNumber, QList<QJsonObject> &extras) const;

    Options m_options;
    QString m_error;
    QString m_league;
    int m_weekCount = 44;
    int m_currentWeek = 1;
    QList<int> m_kickoffMinutes;
    QList<Club> m_clubs;
    QList<SquadPlayer> m_players;
    QList<Fixture> m_fixtures;
    QHash<QString, int> m_clubById;
    QHash<QString, int> m_playerById;
    QHash<QString, int> m_fixtureById;
    QJsonArray m_channels;
    QJsonArray m_countries;
    QJsonArray m_languages;
    QJsonObject m_texts;
    QJsonObject m_commentsData;
    QJsonObject m_accountsData;
    QHash<QString, PictureRecipe> m_pictures;
    QHash<QString, PageRecipe> m_pages;
    QStringList m_anthems;
    QHash<QString, QString> m_eventNames;
    // Week and slot to kick-off minutes from the current week's anchor.
    QHash<QPair<int, int>, int> m_rescheduled;
    // Language code to English text to translated text.
    QHash<QString, QHash<QString, QString>> m_translations;
};
