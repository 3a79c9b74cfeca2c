/*
 * Creates a table sized to the screen less the status bar, makes the controller its data source
 * and delegate, and passes editing mode on to it.
 */
#include "kit/ui/TableViewController.h"

#include "kit/ui/Screen.h"
#include "kit/ui/StatusBar.h"

namespace kit {

TableViewController::TableViewController(TableView::Style style) : m_style(style) { }

void TableViewController::loadView()
{
    const QRectF screen = Screen::bounds();
    auto *table = new TableView(QRectF(0, 0, screen.width(), screen.height() - StatusBar::height), m_style);
    table->setDataSource(this);
    table->setDelegate(this);
    setView(table);
}

// The unchecked cast relies on view() being the TableView that loadView() installed.
TableView *TableViewController::tableView()
{
    return static_cast<TableView *>(view());
}

void TableViewController::setEditing(bool editing, bool animated)
{
    m_editing = editing;
    tableView()->setEditing(editing, animated);
}

} // namespace kit
