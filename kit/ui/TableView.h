#pragma once
#include "kit/ui/IndexPath.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TableViewCell.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <utility>
#include <vector>

namespace kit {

class TableViewDataSource;
class TableViewDelegate;

// A scrolling list of sections and rows.
//
// reloadData() asks the data source afresh: numberOfSectionsInTableView()
// first (screens build their table header there), then for each section its
// rows, header and footer (titles, heights and views), then the row heights,
// and last the cells of the rows on screen. Only rows on screen have cells;
// cells leaving the screen or dropped by a reload go to a pool per reuse
// identifier, from which dequeueReusableCellWithIdentifier() hands them out
// again with their subviews (the data source resets what it changes).
//
// A section without header title or view has a header of height 0, so a
// section with no rows and no header takes no space.
//
// Batch updates (insert or delete sections, reload a section, insert or
// delete rows) are checked against the counts the table shows now: the new
// counts from the data source must equal the shown counts plus insertions
// minus deletions. A wrong count is refused: the table logs it and reloads
// everything instead of showing rows that do not exist.
class TableView : public ScrollView {
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };
    enum class RowAnimation { None, Fade, Right, Left, Top, Bottom, Middle };

    explicit TableView(const QRectF &frame = {}, Style style = Style::Plain);
    ~TableView() override;

    Style style() const { return m_style; }
    TableViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(TableViewDataSource *dataSource) { m_dataSource = dataSource; }
    TableViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(TableViewDelegate *delegate);

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    // The view above every section; the table owns it and sets its width to
    // its own. Replacing it drops the old one (see View on ownership).
    View *tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(View *view);
    View *tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(View *view);

    void reloadData();
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;

    TableViewCell *dequeueReusableCellWithIdentifier(const QString &identifier);
    // The cell of a row on screen, or nullptr.
    TableViewCell *cellForRowAtIndexPath(const IndexPath &indexPath) const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    QList<TableViewCell *> visibleCells() const;
    QRectF rectForRowAtIndexPath(const IndexPath &indexPath) const;
    QRectF rectForHeaderInSection(int section) const;
    QRectF rectForFooterInSection(int section) const;
    View *headerViewForSection(int section) const;
    QString headerTitleForSection(int section) const;
    QString footerTitleForSection(int section) const;
    // The row at a point in content coordinates, or an invalid path.
    IndexPath indexPathForRowAtPoint(const QPointF &point) const;
    void scrollToRowAtIndexPath(const IndexPath &indexPath, bool animated);

    IndexPath indexPathForSelectedRow() const { return m_selected; }
    bool hasSelectedRow() const { return m_selected.isValid(); }
    // Selects in code: no delegate call.
    void selectRowAtIndexPath(const IndexPath &indexPath, bool animated);
    void deselectRowAtIndexPath(const IndexPath &indexPath, bool animated);

    bool isEditing() const { return m_editing; }
    void setEditing(bool editing, bool animated = false);

    void beginUpdates();
    void endUpdates();
    void insertSections(const QList<int> &sections, RowAnimation animation);
    void deleteSections(const QList<int> &sections, RowAnimation animation);
    void reloadSections(const QList<int> &sections, RowAnimation animation);
    void insertRowsAtIndexPaths(const QList<IndexPath> &paths, RowAnimation animation);
    void deleteRowsAtIndexPaths(const QList<IndexPath> &paths, RowAnimation animation);

    // The user's gestures on a row, as a tap or swipe delivers them; the
    // UI driver calls these through real mouse events.
    void tapRow(const IndexPath &indexPath);

protected:
    void layoutSubviews() override;
    // The first time the table shows it loads its rows.
    void showEvent(QShowEvent *event) override;
    void contentOffsetChanged() override;
    bool handleTap(const QPointF &contentPoint) override;
    void handleSwipe(const QPointF &contentPoint) override;

private:
    struct Section {
        int rows { 0 };
        QString headerTitle;
        QString footerTitle;
        double headerHeight { 0 };
        double footerHeight { 0 };
        QPointer<View> headerView;
        QPointer<View> footerView;
        bool ownHeaderView { false };
        bool ownFooterView { false };
        // Asked of the delegate, or made from the title, only while the
        // section is on screen (its height is known without the view).
        bool lazyHeader { false };
        bool lazyFooter { false };
        // Made on request for a section off screen: kept until the next reload.
        bool pinned { false };
        std::vector<double> rowHeights;
        std::vector<double> rowTops; // from the first row's top
        double rowsHeight { 0 };
        double top { 0 };
        double bottom { 0 };
    };
    struct Update {
        QList<int> insertedSections;
        QList<int> deletedSections;
        QList<int> reloadedSections;
        QList<IndexPath> insertedRows;
        QList<IndexPath> deletedRows;
        RowAnimation animation { RowAnimation::None };
    };

    void rebuildSections();
    void layoutContent();
    void layoutVisibleCells();
    void placeHeaders();
    // The sections whose extent meets the content rows from top to bottom,
    // as [first, last); found by halving, whatever the number of sections.
    std::pair<int, int> sectionsBetween(double top, double bottom) const;
    void showSectionViews(int section);
    void dropSectionViews(int section);
    bool isOwnContent(const View *view) const;
    void keepOverlaysInFront();
    void recycle(TableViewCell *cell);
    void adoptCell(TableViewCell *cell, const IndexPath &indexPath);
    void applyUpdate(const Update &update);
    View *makeTitleView(const QString &title, bool header) const;
    double defaultHeaderHeight(const QString &title, bool header, int section) const;
    double sectionBottom(int section) const;
    double contentWidth() const;
    double groupInset() const;
    void deleteRowFromCell(TableViewCell *cell);
    void dropDeleteConfirmation();

    Style m_style;
    TableViewDataSource *m_dataSource { nullptr };
    TableViewDelegate *m_delegate { nullptr };
    double m_rowHeight { 44 };
    SeparatorStyle m_separatorStyle { SeparatorStyle::SingleLine };
    QPointer<View> m_tableHeaderView;
    QPointer<View> m_tableFooterView;
    std::vector<Section> m_sections;
    QHash<IndexPath, TableViewCell *> m_visible;
    // The header and footer views now on the table, for the overlay check.
    QSet<const View *> m_sectionViews;
    // Sections whose lazily made views are on the table.
    QSet<int> m_shownSections;
    // Set when a cell or section view was added above the others since the
    // last time headers and overlays were put back in front.
    bool m_orderChanged { true };
    // Set by a layout: the delegate's own section views are placed then.
    bool m_placeAllEager { true };
    QHash<QString, QList<TableViewCell *>> m_pool;
    IndexPath m_selected { -1, -1 };
    IndexPath m_confirmingDelete { -1, -1 };
    bool m_editing { false };
    bool m_loadedOnce { false };
    bool m_layingOut { false };
    int m_updateDepth { 0 };
    Update m_pending;
};

} // namespace kit
