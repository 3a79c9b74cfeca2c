#pragma once
#include "kit/ui/IndexPath.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TableViewCell.h"

namespace kit {

class TableView;

// Told of selections and asked for heights and header views. Every
// callback is optional: a height of -1 means "not answered" and the table's
// own height is used.
class TableViewDelegate : public ScrollViewDelegate {
public:
    static constexpr double noAnswer = -1;

    virtual double heightForRowAtIndexPath(TableView *, const IndexPath &) { return noAnswer; }
    virtual double heightForHeaderInSection(TableView *, int) { return noAnswer; }
    virtual double heightForFooterInSection(TableView *, int) { return noAnswer; }
    // A view for a section's header (the table owns it); nullptr for none.
    virtual View *viewForHeaderInSection(TableView *, int) { return nullptr; }
    virtual View *viewForFooterInSection(TableView *, int) { return nullptr; }

    virtual void didSelectRowAtIndexPath(TableView *, const IndexPath &) { }
    virtual void didDeselectRowAtIndexPath(TableView *, const IndexPath &) { }
    virtual void accessoryButtonTappedForRowWithIndexPath(TableView *, const IndexPath &) { }
    virtual TableViewCell::EditingStyle editingStyleForRowAtIndexPath(TableView *, const IndexPath &)
    {
        return TableViewCell::EditingStyle::Delete;
    }
};

} // namespace kit
