#pragma once
// One club as the data server describes it (all clubs, one club, the league
// table, and nested in fixtures, events, goals, comments and the user). The
// reply keys fill the text fields of the same names; a reply for the null
// club builds no record at all.
#include "model/VMModelObject.h"

#include <QString>

class Team : public VMModelObject {
public:
    struct Coordinates {
        double latitude { 0 };
        double longitude { 0 };
        bool operator==(const Coordinates &) const = default;
    };

    // The null club: the explicit flag, or a `team_id` that is missing,
    // empty or "100".
    bool isNull() const;
    void setNull(bool value) { m_isNull = value; }
    // The same club: equal `team_id` texts, compared exactly ("7" is not "07").
    bool isEqualTo(const Team &other) const { return team_id == other.team_id; }
    bool isIdentifierEqualTo(const QString &identifier) const { return team_id == identifier; }

    // The names of the club's pictures shipped with the application, by
    // `team_alias`, with the device postfix ("", "@1x", "@2x"). A club without
    // alias names a picture that does not exist.
    QString emblemName(const QString &postfix) const { return QStringLiteral("soccer.bundle/team/%1%2.png").arg(team_alias, postfix); }
    QString iconName(const QString &postfix) const { return QStringLiteral("soccer.bundle/team-icon/%1-icon%2.png").arg(team_alias, postfix); }

    // Identity and names.
    QString team_id;
    QString team_alias;
    QString team_name;
    QString name_full;
    QString abbreviation;
    QString name_small;
    QString name_ln;
    QString alias;
    QString sobriquet;

    // Club card and stadium.
    QString team_date;
    QString town;
    QString team_coach;
    QString team_history;
    QString site_url;
    QString news_url;
    QString forum_url;
    QString forum_official_url;
    QString video_team;
    QString email;
    QString phone;
    QString fax;
    QString address;
    QString team_hymn;
    QString hymn_text;
    QString image_team;
    QString image_emblem_full;
    QString stadium_name;
    QString stadium_capacity;
    QString stadium_notice;
    QString stadium_history;
    QString image_stadium;
    QString image_stadium_place;
    QString video_stadium;

    // Kits.
    QString image_form_hs;
    QString image_form_vs;
    QString image_form_h_big;
    QString image_form_v_big;
    QString image_form_r_big;
    QString image_form;
    QString image_form_h;
    QString image_form_v;
    QString image_form_r;
    QString image_form_rs;
    QString image_emblem;
    QString image_emblem1;
    QString image_emblem2;

    // Local state, never filled from a reply key: the clubs loader sets the
    // stadium's position from the nested "coordinates", the favourite-clubs
    // picker the mark.
    Coordinates stadium_coordinates;
    bool isFavorite { false };

protected:
    bool setField(const QString &key, const QVariant &value) override;
    bool isRecord() const override { return !isNull(); }

private:
    bool m_isNull { false };
};
