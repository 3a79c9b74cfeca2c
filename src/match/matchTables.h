#pragma once
// What the match centre's list screens share in their tables: the
// empty-content view put in place of the table header, and the plain
// coloured background view of alternating rows.
#include <kit/ui/Color.h>
#include <kit/ui/Image.h>
#include <kit/ui/IndexPath.h>

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace kit {
class TableView;
class TableViewCell;
class View;
class ViewController;
}

namespace matchTables {

// On: scrolling off, a no-content view as large as screenView with the
// localised text of textKey as the table header, no row separators. Off:
// scrolling on, single-line separators, no table header.
void setLogoAboutEmptyContent(kit::TableView *tableView, const kit::View *screenView, bool empty, const QString &textKey);

// A plain view of the colour of its row: first for rows 0, 2, 4 …, second
// for rows 1, 3, 5 ….
kit::View *rowBackground(int row, const kit::Color &first, const kit::Color &second);
inline kit::Color rowGrey() { return kit::Color::rgb(245, 245, 245); }

} // namespace matchTables

namespace matchTables {

// A section header of a group list: the stretched section band picture, 22
// points high and width wide, under a clear label in white bold 16 with the
// title centred.
kit::View *sectionHeaderView(const QString &title, double width);
inline constexpr double sectionHeaderHeight = 22;

// The records of a list a data source is made from, in order; an element
// that is no record is left out with a log line naming the method.
void logSkippedElement(const char *method);
template <class Record>
QList<std::shared_ptr<Record>> keepRecords(const QList<std::shared_ptr<Record>> &list, const char *method)
{
    QList<std::shared_ptr<Record>> kept;
    for (const auto &record : list) {
        if (record)
            kept.append(record);
        else
            logSkippedElement(method);
    }
    return kept;
}

// The log line of a list lookup whose index is out of range (the lookup
// then gives nothing).
void logOutOfRange(qsizetype index, qsizetype count, const char *method);

// The loading row of a list, from the table's pool when it has one.
kit::TableViewCell *loadingRow(kit::TableView *tableView);

// The refresh button on the right of a screen's navigation bar.
void setRefreshButton(kit::ViewController *screen, std::function<void()> action);

// The pictures of the given rows of a list that loads them lazily: a row
// whose picture has come (image gives a null one until then) shows it in its
// cell, a row without one has it asked for with load.
void loadImagesForRows(kit::TableView *tableView, const QList<kit::IndexPath> &rows,
    const std::function<kit::Image(const kit::IndexPath &)> &image, const std::function<void(const kit::IndexPath &)> &load);

} // namespace matchTables
