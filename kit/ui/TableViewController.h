#pragma once
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"
#include "kit/ui/ViewController.h"

namespace kit {

// A screen whose view is a table, with itself as the table's data source
// and delegate. The table loads its rows the first time it is shown.
class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit TableViewController(TableView::Style style = TableView::Style::Plain);

    TableView *tableView();
    TableView::Style tableStyle() const { return m_style; }
    void loadView() override;
    void setEditing(bool editing, bool animated);
    bool isEditing() const { return m_editing; }

    int numberOfRowsInSection(TableView *, int) override { return 0; }
    TableViewCell *cellForRowAtIndexPath(TableView *, const IndexPath &) override { return nullptr; }

private:
    TableView::Style m_style;
    bool m_editing { false };
};

} // namespace kit
