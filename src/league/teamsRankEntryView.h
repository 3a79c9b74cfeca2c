#pragma once
// One line of the league table: position, club icon, club name and the
// seven figures. Also the table's column header, with the column names.
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>
#include <kit/ui/View.h>

#include <QList>

class teamsRankEntryView : public kit::View {
    Q_OBJECT
public:
    explicit teamsRankEntryView(const QRectF &frame = {});

    kit::Label *rk() const { return m_rk; }
    kit::ImageView *emblem() const { return m_emblem; }
    kit::Label *team() const { return m_team; }
    kit::Label *PL() const { return m_PL; }
    kit::Label *W() const { return m_W; }
    kit::Label *D() const { return m_D; }
    kit::Label *L() const { return m_L; }
    kit::Label *GS() const { return m_GS; }
    kit::Label *GA() const { return m_GA; }
    kit::Label *Pts() const { return m_Pts; }
    // rk, team and the seven figures, in this order.
    const QList<kit::Label *> &labelsArray() const { return m_labelsArray; }

protected:
    void layoutSubviews() override;

private:
    kit::Label *m_rk { nullptr };
    kit::ImageView *m_emblem { nullptr };
    kit::Label *m_team { nullptr };
    kit::Label *m_PL { nullptr };
    kit::Label *m_W { nullptr };
    kit::Label *m_D { nullptr };
    kit::Label *m_L { nullptr };
    kit::Label *m_GS { nullptr };
    kit::Label *m_GA { nullptr };
    kit::Label *m_Pts { nullptr };
    QList<kit::Label *> m_labelsArray;
};
