#pragma once
// A statistics row: the home value, the figure's name, the visiting value.
#include <kit/ui/TableViewCell.h>

#include <QVariantMap>

class matchStatisticsCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit matchStatisticsCell(const QString &reuseIdentifier);

    kit::Label *left() const { return m_left; }
    kit::Label *middle() const { return m_middle; }
    kit::Label *right() const { return m_right; }

    // A row dictionary with "leftString", "centerString" and "rightString".
    void setCellContent(const QVariantMap &row);

protected:
    void layoutSubviews() override;

private:
    kit::Label *m_left { nullptr };
    kit::Label *m_middle { nullptr };
    kit::Label *m_right { nullptr };
};
