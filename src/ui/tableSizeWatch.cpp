#include "ui/tableSizeWatch.h"

#include <kit/ui/TableView.h>

void tableSizeWatch::reloadIfResized(kit::TableView *table) const
{
    if (m_size.isValid() && table->bounds().size() != m_size)
        table->reloadData();
}
