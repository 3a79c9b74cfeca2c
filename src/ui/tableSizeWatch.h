#pragma once
// For a table screen whose headers are built for the size of its view: the
// table is built again when the view takes another size, whether the device
// turned while the screen was shown or while another screen covered it and
// the stack now places it at the new size.
#include <QSizeF>

namespace kit {
class TableView;
}

class tableSizeWatch {
public:
    // The size the table's headers were just built for.
    void builtFor(const QSizeF &size) { m_size = size; }
    // From the screen's viewDidLayoutSubviews(): reloads the table when its
    // size differs from the one it was built for.
    void reloadIfResized(kit::TableView *table) const;

private:
    QSizeF m_size;
};
