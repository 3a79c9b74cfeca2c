#pragma once
#include "kit/ui/IndexPath.h"
#include "kit/ui/TableViewCell.h"

#include <QString>

namespace kit {

class TableView;

// Where a table gets its sections, rows and cells. Every callback names the
// table asking, so one object can serve several tables (a list and its
// search results). The table asks numberOfSectionsInTableView() first on
// every reload, then the rows, headers and footers, then the cells.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(TableView *) { return 1; }
    virtual int numberOfRowsInSection(TableView *tableView, int section) = 0;
    // A new cell or one from TableView::dequeueReusableCellWithIdentifier();
    // the table owns it. A cell with a reuse identifier goes back to the pool
    // when it leaves the screen; one without is deleted then (once the event
    // loop turns), so a screen keeping such a cell holds it in a QPointer.
    virtual TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) = 0;

    virtual QString titleForHeaderInSection(TableView *, int) { return {}; }
    virtual QString titleForFooterInSection(TableView *, int) { return {}; }
    // True for rows the user may delete (by a sideways swipe, or with the
    // delete control in editing mode); none by default.
    virtual bool canEditRowAtIndexPath(TableView *, const IndexPath &) { return false; }
    virtual void commitEditingStyle(TableView *, TableViewCell::EditingStyle, const IndexPath &) { }
};

} // namespace kit
