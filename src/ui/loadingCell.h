#pragma once
// The one row a list shows while its loader runs: a grey spinner, running
// from creation, centred in the row.
#include <kit/ui/ActivityIndicatorView.h>
#include <kit/ui/TableViewCell.h>

class loadingCell : public kit::TableViewCell {
    Q_OBJECT
public:
    static QString reuseIdentifierText() { return QStringLiteral("LoadingCell"); }

    explicit loadingCell(Style style = Style::Default, const QString &reuseIdentifier = reuseIdentifierText());

    kit::ActivityIndicatorView *activity() const { return m_activity; }
    double height() const { return m_height; }
    // For screens that know their row height: the spinner moves to half of it.
    void setHeight(double height);

protected:
    void layoutSubviews() override;

private:
    kit::ActivityIndicatorView *m_activity { nullptr };
    double m_height { 0 };
};
