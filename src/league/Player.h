#pragma once
// One footballer as the data server's `getPlayer` describes him: every value
// as the reply gives it, plus the integer `transfer_type` taken from the
// transfer code.
#include "model/VMModelObject.h"

#include <QString>

class Player : public VMModelObject {
public:
    // The transfer code; setting it also sets transfer_type to its integer value.
    QString transfer() const { return m_transfer; }
    void setTransfer(const QString &code);
    // 0 for the current squad; any other value marks a transfer (-1 is drawn
    // in dark red by the squad).
    qint32 transfer_type() const { return m_transfer_type; }
    bool wasTransfered() const { return m_transfer_type != 0; }

    QString team_id;
    QString team_alias;
    QString team_name;
    QString player_id;
    QString alias;
    QString name;
    QString name_ln;
    QString number;
    QString type;
    QString position;
    QString sobriquet;
    QString sobriquet_ln;
    QString foto;
    QString foto_big;
    QString video;
    QString play_time;
    QString goals;
    QString shots;
    QString shots_on_goal;
    QString crosses;
    QString penalty_kicks_goals;
    QString penalty_kicks_shots;
    QString fouls_committed;
    QString fouls_suffered;
    QString offsides;
    QString birthday;
    QString age;
    QString height;
    QString weight;
    QString type_name;
    QString nationality;
    QString notice;
    QString player_id_pl;
    QString transfer_date;
    QString touched;
    QString substitutions;
    QString substitutions_in;
    QString substitutions_out;
    QString play_matches;
    QString appearances;
    QString assists;
    QString goals_own;
    QString goals_team;
    QString cards_yellow_red;
    QString cards_yellow;
    QString cards_red;

protected:
    bool setField(const QString &key, const QVariant &value) override;

private:
    QString m_transfer;
    qint32 m_transfer_type { 0 };
};
