#pragma once
// The last row of the comment board: a centred text inviting the user to load
// older comments, replaced by a spinner while they load. It shows no text
// until its first setActive().
#include <kit/ui/TableViewCell.h>

namespace kit {
class ActivityIndicatorView;
}

class loadMoreCell : public kit::TableViewCell {
    Q_OBJECT
public:
    // initWithStyle:reuseIdentifier:
    loadMoreCell(Style style, const QString &reuseIdentifier);

    // Active: no text, spinner running. Inactive: the load-more text.
    void setActive(bool active);

    kit::ActivityIndicatorView *activity() const { return m_activity; }

protected:
    void layoutSubviews() override;

private:
    kit::ActivityIndicatorView *m_activity { nullptr };
};
