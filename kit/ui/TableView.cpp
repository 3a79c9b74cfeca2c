/*
 * Shows sections of rows as a scrolling list and holds cells just for the rows in view. A reload
 * asks the data source and delegate for counts, titles and heights, stores them in m_sections, and
 * layoutContent() turns them into positions and a content size. Scrolling reads those stored
 * figures to move headers and swap cells, without asking for heights again. m_visible maps index
 * paths to the cells in use; cells leaving it go to a pool by reuse identifier, or are discarded.
 * Batched changes are checked against the stored counts and then carried out by a full reload,
 * with fades added around it.
 */
#include "kit/ui/TableView.h"

#include "kit/ui/Animation.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"
#include "kit/ui/UiLog.h"

#include <QSet>

namespace kit {

namespace {
constexpr double plainHeaderHeight = 22;

// The label a table makes for a header or footer title.
class TitleView : public View {
public:
    TitleView(const QString &title, bool plain, bool header, double inset) : m_inset(inset)
    {
        m_label = new Label();
        m_label->setText(title);
        m_label->setBackgroundColor(Color::clear());
        m_label->setNumberOfLines(header ? 1 : 0);
        if (plain) {
            setBackgroundColor(Color::rgb(160, 170, 182, 0.95));
            m_label->setFont(Font::boldSystemFont(18));
            m_label->setTextColor(Color::whiteColor());
            m_label->setShadowColor(Color::white(0, 0.45));
            m_label->setShadowOffset(QPointF(0, 1));
        } else if (header) {
            m_label->setFont(Font::boldSystemFont(17));
            m_label->setTextColor(Color::rgb(76, 86, 108));
            m_label->setShadowColor(Color::whiteColor());
            m_label->setShadowOffset(QPointF(0, 1));
        } else {
            m_label->setFont(Font::systemFont(15));
            m_label->setTextColor(Color::rgb(76, 86, 108));
            m_label->setTextAlignment(TextAlignment::Center);
        }
        m_plain = plain;
        addSubview(m_label);
    }
    Label *label() const { return m_label; }

protected:
    void layoutSubviews() override
    {
        // The inset applies on both sides: a 320-wide view with an inset of 20 leaves the label
        // 280. A view narrower than both insets gives it a width of 0, not a negative one.
        m_label->setFrame(QRectF(m_inset, 0, std::max(0.0, bounds().width() - 2 * m_inset), bounds().height()));
    }

private:
    Label *m_label { nullptr };
    bool m_plain { true };
    double m_inset { 12 };
};
} // namespace

TableView::TableView(const QRectF &frame, Style style) : ScrollView(frame), m_style(style)
{
    setBackgroundColor(style == Style::Plain ? Color::whiteColor() : Color::rgb(215, 217, 223));
}

TableView::~TableView() = default;

void TableView::setDelegate(TableViewDelegate *delegate)
{
    m_delegate = delegate;
    // The same object hears of scrolling, so setting a table delegate replaces a scroll delegate
    // set earlier.
    setScrollDelegate(delegate);
}

void TableView::setRowHeight(double height)
{
    m_rowHeight = height;
    // Before the first load there is nothing to rebuild; the load itself will use the new height.
    if (m_loadedOnce)
        reloadData();
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    for (TableViewCell *cell : std::as_const(m_visible))
        cell->setSeparatorVisible(style == SeparatorStyle::SingleLine);
}

void TableView::setTableHeaderView(View *view)
{
    if (m_tableHeaderView == view)
        return;
    if (m_tableHeaderView)
        discardView(m_tableHeaderView);
    m_tableHeaderView = view;
    if (view)
        addSubview(view);
    layoutContent();
}

void TableView::setTableFooterView(View *view)
{
    if (m_tableFooterView == view)
        return;
    if (m_tableFooterView)
        discardView(m_tableFooterView);
    m_tableFooterView = view;
    if (view)
        addSubview(view);
    layoutContent();
}

int TableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    return m_sections[size_t(section)].rows;
}

void TableView::reloadData()
{
    // Comes first because it finds the confirming cell through m_visible, which is emptied below.
    dropDeleteConfirmation();
    // The old cells go back to the pool before the layout at the end asks for new ones, so the
    // data source can dequeue them at once. The selection is not carried over, since its path may
    // mean another row after the reload.
    const auto visible = m_visible.values();
    for (TableViewCell *cell : visible)
        recycle(cell);
    m_visible.clear();
    m_selected = IndexPath { -1, -1 };
    rebuildSections();
    m_loadedOnce = true;
    layoutContent();
}

double TableView::defaultHeaderHeight(const QString &title, bool header, int section) const
{
    // Plain tables give a title 22 points and leave no room for a missing one. Grouped tables keep
    // a gap of 10 even without a title. A grouped header is one line plus spacing, and a grouped
    // footer is as tall as its text wrapped to the table's width less 40, plus 14.
    if (m_style == Style::Plain)
        return title.isEmpty() ? 0 : plainHeaderHeight;
    if (title.isEmpty())
        return header ? (section == 0 ? 10 : 10) : 10;
    if (header)
        return Font::boldSystemFont(17).lineHeight() + (section == 0 ? 20 : 16);
    return Font::systemFont(15).heightOfText(title, std::max(0.0, contentWidth() - 40)) + 14;
}

View *TableView::makeTitleView(const QString &title, bool header) const
{
    const bool plain = m_style == Style::Plain;
    // In a grouped table the title starts 10 points inside the edge of the rows: 20 from the side
    // on a narrow table, 55 on a wide one.
    return new TitleView(title, plain, header, plain ? 12 : groupInset() + 10);
}

void TableView::rebuildSections()
{
    std::vector<Section> old;
    old.swap(m_sections);
    // The old sections' views stay the table's own until they are dropped below.
    m_shownSections.clear();

    // No data source means no sections, and negative counts are taken as zero, so the resizes
    // below get valid sizes.
    const int count = m_dataSource ? std::max(0, m_dataSource->numberOfSectionsInTableView(this)) : 0;
    m_sections.resize(size_t(count));
    for (int s = 0; s < count; ++s)
        m_sections[size_t(s)].rows = std::max(0, m_dataSource->numberOfRowsInSection(this, s));

    // Header and footer views are asked for (or made from their titles)
    // when their section comes on screen, unless the delegate gives no
    // height: then the view's own height is the section's, and it is asked now.
    QSet<View *> kept;
    for (int s = 0; s < count; ++s) {
        Section &section = m_sections[size_t(s)];
        section.headerTitle = m_dataSource->titleForHeaderInSection(this, s);
        section.footerTitle = m_dataSource->titleForFooterInSection(this, s);
        // A negative height means the delegate leaves it open. Then the view is asked for now and
        // its own height used, or, with no view, the default height for the title.
        double headerHeight = m_delegate ? m_delegate->heightForHeaderInSection(this, s) : TableViewDelegate::noAnswer;
        View *header = nullptr;
        if (headerHeight < 0) {
            header = m_delegate ? m_delegate->viewForHeaderInSection(this, s) : nullptr;
            headerHeight = header ? header->frame().height() : defaultHeaderHeight(section.headerTitle, true, s);
        }
        // Lazy means that the height is known but the view is still to be made by
        // showSectionViews(). A height of 30 from the delegate makes the header lazy; a height of
        // 0 does not, so no view is requested for it.
        section.lazyHeader = !header && headerHeight > 0;
        double footerHeight = m_delegate ? m_delegate->heightForFooterInSection(this, s) : TableViewDelegate::noAnswer;
        View *footer = nullptr;
        if (footerHeight < 0) {
            footer = m_delegate ? m_delegate->viewForFooterInSection(this, s) : nullptr;
            footerHeight = footer ? footer->frame().height() : (m_style == Style::Plain && section.footerTitle.isEmpty()) ? 0 : defaultHeaderHeight(section.footerTitle, false, s);
        }
        section.lazyFooter = !footer && footerHeight > 0;
        section.headerHeight = headerHeight;
        section.footerHeight = footerHeight;
        section.headerView = header;
        section.footerView = footer;
        for (View *v : { header, footer }) {
            if (v) {
                addSubview(v);
                v->setHidden(false);
                kept.insert(v);
                m_sectionViews.insert(v);
                m_orderChanged = true;
            }
        }
    }
    for (int s = 0; s < count; ++s) {
        Section &section = m_sections[size_t(s)];
        section.rowHeights.resize(size_t(section.rows));
        for (int r = 0; r < section.rows; ++r) {
            double h = m_delegate ? m_delegate->heightForRowAtIndexPath(this, IndexPath { s, r }) : TableViewDelegate::noAnswer;
            section.rowHeights[size_t(r)] = h < 0 ? m_rowHeight : h;
        }
        // Tops count from the first row, not from the section: heights 44, 60 and 44 give tops 0,
        // 44 and 104 and a rowsHeight of 148. The searches by position need these tops in rising
        // order, so row heights must not be negative; a negative answer from the delegate was
        // replaced by m_rowHeight above.
        section.rowTops.resize(section.rowHeights.size());
        double rowTop = 0;
        for (size_t r = 0; r < section.rowHeights.size(); ++r) {
            section.rowTops[r] = rowTop;
            rowTop += section.rowHeights[r];
        }
        section.rowsHeight = rowTop;
    }
    // Runs after the new views are known, so that a view the delegate handed back in this rebuild
    // is kept instead of being dropped with its old section.
    for (const Section &section : old) {
        for (View *v : { section.headerView.data(), section.footerView.data() }) {
            if (v && !kept.contains(v)) {
                m_sectionViews.remove(v);
                discardView(v);
            }
        }
    }
}

double TableView::groupInset() const
{
    // Grouped rows sit in from the sides, further on a tablet-wide table.
    return contentWidth() >= 600 ? 45 : 10;
}

double TableView::contentWidth() const
{
    return bounds().width();
}

void TableView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    layoutContent();
}

void TableView::showEvent(QShowEvent *event)
{
    ScrollView::showEvent(event);
    // A table that was given a data source but never reloaded gets its first load when it is
    // shown.
    if (!m_loadedOnce && m_dataSource)
        reloadData();
}

// Stacks the table header, the sections and the table footer from y 0 downward, using stored
// heights. A 50-high table header and a section with a 22-high header, three rows of 44 and no
// footer put that section's top at 50 and its bottom at 204. It runs again on each layout of the
// view.
void TableView::layoutContent()
{
    const double width = contentWidth();
    double y = 0;
    if (m_tableHeaderView) {
        m_tableHeaderView->setFrame(QRectF(0, 0, width, m_tableHeaderView->frame().height()));
        y = m_tableHeaderView->frame().height();
    }
    for (Section &section : m_sections) {
        section.top = y;
        y += section.headerHeight + section.rowsHeight + section.footerHeight;
        section.bottom = y;
    }
    if (m_tableFooterView) {
        m_tableFooterView->setFrame(QRectF(0, y, width, m_tableFooterView->frame().height()));
        y += m_tableFooterView->frame().height();
    }
    // Set once all section positions are ready and before anything is placed, since the new limits
    // may move the offset that the steps below read.
    setContentSize(QSizeF(width, y));
    m_placeAllEager = true;
    placeHeaders();
    layoutVisibleCells();
    keepOverlaysInFront();
}

double TableView::sectionBottom(int section) const
{
    return m_sections[size_t(section)].bottom;
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath &path) const
{
    if (path.section < 0 || path.section >= int(m_sections.size()))
        return {};
    const Section &s = m_sections[size_t(path.section)];
    if (path.row < 0 || path.row >= s.rows)
        return {};
    // Adds up three stored figures: a section top of 50, a header of 22 and a row top of 88 give y
    // 160 in content coordinates. In a grouped table 320 wide the row is 300 wide and starts at x
    // 10.
    const double y = s.top + s.headerHeight + s.rowTops[size_t(path.row)];
    const double inset = m_style == Style::Grouped ? groupInset() : 0;
    return QRectF(inset, y, std::max(0.0, contentWidth() - 2 * inset), s.rowHeights[size_t(path.row)]);
}

QRectF TableView::rectForHeaderInSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    const Section &s = m_sections[size_t(section)];
    return QRectF(0, s.top, contentWidth(), s.headerHeight);
}

QRectF TableView::rectForFooterInSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    const Section &s = m_sections[size_t(section)];
    return QRectF(0, sectionBottom(section) - s.footerHeight, contentWidth(), s.footerHeight);
}

View *TableView::headerViewForSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return nullptr;
    const Section &s = m_sections[size_t(section)];
    if (s.lazyHeader && !s.headerView) {
        // Asked for off screen: made now and kept until the next reload.
        auto *self = const_cast<TableView *>(this);
        // Must be set before placeHeaders() runs, which drops lazily made views of sections off
        // the screen unless they are pinned. A reload builds new Section entries and so ends the
        // pin.
        self->m_sections[size_t(section)].pinned = true;
        self->showSectionViews(section);
        self->placeHeaders();
    }
    return s.headerView;
}

QString TableView::headerTitleForSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    return m_sections[size_t(section)].headerTitle;
}

QString TableView::footerTitleForSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    return m_sections[size_t(section)].footerTitle;
}

std::pair<int, int> TableView::sectionsBetween(double top, double bottom) const
{
    // Returns a half-open range: the first section ending below top, and the one after the last
    // that starts above bottom. For sections 0-100, 100-250 and 250-400, the span 100 to 260 gives
    // { 1, 3 }. The binary search relies on the bottoms rising from section to section, as
    // layoutContent() sets them.
    const auto begin = std::upper_bound(m_sections.begin(), m_sections.end(), top,
        [](double y, const Section &s) { return y < s.bottom; });
    auto end = begin;
    while (end != m_sections.end() && end->top < bottom)
        ++end;
    return { int(begin - m_sections.begin()), int(end - m_sections.begin()) };
}

void TableView::showSectionViews(int section)
{
    Section &s = m_sections[size_t(section)];
    bool made = false;
    if (s.lazyHeader && !s.headerView) {
        View *header = m_delegate ? m_delegate->viewForHeaderInSection(this, section) : nullptr;
        // The table makes a title view of its own when the delegate gives none and there is a
        // title to show. With neither, the header stays null and its height is left as empty
        // space.
        s.ownHeaderView = !header && !s.headerTitle.isEmpty();
        s.headerView = s.ownHeaderView ? makeTitleView(s.headerTitle, true) : header;
        made = made || s.headerView;
    }
    if (s.lazyFooter && !s.footerView) {
        View *footer = m_delegate ? m_delegate->viewForFooterInSection(this, section) : nullptr;
        s.ownFooterView = !footer && !s.footerTitle.isEmpty();
        s.footerView = s.ownFooterView ? makeTitleView(s.footerTitle, false) : footer;
        made = made || s.footerView;
    }
    for (View *v : { s.headerView.data(), s.footerView.data() }) {
        // This runs for the same sections on every scroll step, so views already on the table must
        // not be added again.
        if (v && !m_sectionViews.contains(v)) {
            addSubview(v);
            v->setHidden(false);
            m_sectionViews.insert(v);
        }
    }
    // Records sections whose views were made on demand. Those whose views came at the reload are
    // not listed here, which keeps placeHeaders() from dropping them.
    if (made) {
        m_shownSections.insert(section);
        m_orderChanged = true;
    }
}

void TableView::dropSectionViews(int section)
{
    Section &s = m_sections[size_t(section)];
    // Views that came at the reload stay, because they are not asked for again until the next one.
    // Lazy views can be made anew when the section returns.
    if (s.lazyHeader && s.headerView) {
        m_sectionViews.remove(s.headerView);
        discardView(s.headerView);
        s.headerView = nullptr;
    }
    if (s.lazyFooter && s.footerView) {
        m_sectionViews.remove(s.footerView);
        discardView(s.footerView);
        s.footerView = nullptr;
    }
    m_shownSections.remove(section);
}

void TableView::placeHeaders()
{
    const double width = contentWidth();
    // The top inset is added so that a sticking header rests below it rather than at the very edge
    // of the view.
    const double stickAt = contentOffset().y() + contentInset().top();
    const double top = contentOffset().y();
    const auto [first, last] = sectionsBetween(top, top + bounds().height());
    // Sections gone from the screen let go of the views made for them.
    const QList<int> shown(m_shownSections.cbegin(), m_shownSections.cend());
    // Walks a copy, since both branches remove entries from m_shownSections. Indexes past the end
    // are checked first because they have no Section to look at.
    for (int i : shown) {
        if (i >= int(m_sections.size()))
            m_shownSections.remove(i);
        else if ((i < first || i >= last) && !m_sections[size_t(i)].pinned)
            dropSectionViews(i);
    }
    // Gathers the sections in view, then pinned ones elsewhere. The list is complete before the
    // loop that follows, because showSectionViews() inserts into m_shownSections and would change
    // the set while it is walked.
    QList<int> placed;
    for (int i = first; i < last; ++i)
        placed.append(i);
    for (int i : std::as_const(m_shownSections)) {
        if (i < first || i >= last)
            placed.append(i);
    }
    for (int i : std::as_const(placed)) {
        showSectionViews(i);
        Section &s = m_sections[size_t(i)];
        if (s.headerView) {
            // In a plain table, take a section from 100 to 400 with a 22-high header and no inset.
            // At offset 250 the header sits at 250; at offset 390 it is held at 378, so the next
            // section pushes it out. The inner max() keeps the upper bound from falling below the
            // lower one, which std::clamp requires.
            double y = s.top;
            // Plain tables keep the header of the section at the top in view.
            if (m_style == Style::Plain && s.headerHeight > 0)
                y = std::clamp(stickAt, s.top, std::max(s.top, sectionBottom(i) - s.headerHeight));
            s.headerView->setFrame(QRectF(0, y, width, s.headerHeight));
            s.headerView->setHidden(s.headerHeight <= 0);
        }
        if (s.footerView) {
            s.footerView->setFrame(QRectF(0, sectionBottom(i) - s.footerHeight, width, s.footerHeight));
            s.footerView->setHidden(s.footerHeight <= 0);
        }
    }
    // Views the delegate gave at the reload (their height was theirs) are
    // placed once per layout wherever their section is.
    if (m_placeAllEager) {
        // Set by layoutContent(). Views off screen do not move with the offset, so later scroll
        // steps can skip this pass over all sections.
        m_placeAllEager = false;
        for (int i = 0; i < int(m_sections.size()); ++i) {
            Section &s = m_sections[size_t(i)];
            if (i >= first && i < last)
                continue;
            if (s.headerView && !s.lazyHeader) {
                s.headerView->setFrame(QRectF(0, s.top, width, s.headerHeight));
                s.headerView->setHidden(s.headerHeight <= 0);
            }
            if (s.footerView && !s.lazyFooter) {
                s.footerView->setFrame(QRectF(0, sectionBottom(i) - s.footerHeight, width, s.footerHeight));
                s.footerView->setHidden(s.footerHeight <= 0);
            }
        }
    }
}

void TableView::contentOffsetChanged()
{
    // Headers go first because layoutVisibleCells() ends by restoring the stacking order, which a
    // newly added header or cell may have upset.
    placeHeaders();
    layoutVisibleCells();
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    QList<IndexPath> list;
    const QRectF visible(QPointF(0, contentOffset().y()), bounds().size());
    const auto [first, last] = sectionsBetween(visible.top(), visible.bottom());
    for (int s = first; s < last; ++s) {
        const Section &section = m_sections[size_t(s)];
        const double rowsTop = section.top + section.headerHeight;
        // The first row whose bottom is below the top of the screen.
        int r = int(std::upper_bound(section.rowTops.begin(), section.rowTops.end(), visible.top() - rowsTop) - section.rowTops.begin());
        // The search finds the row after the one at the top edge, so step back by one. With tops
        // 0, 44 and 88 and the view starting 50 into the rows it finds 2, and the walk starts at
        // row 1. If the rows begin below the top edge it finds 0, and max() holds it there.
        r = std::max(0, r - 1);
        for (; r < section.rows; ++r) {
            const QRectF rect = rectForRowAtIndexPath(IndexPath { s, r });
            if (rect.top() >= visible.bottom())
                break;
            // Rows of no height are left out, so they never get a cell through
            // layoutVisibleCells().
            if (rect.height() > 0 && rect.bottom() > visible.top())
                list.append(IndexPath { s, r });
        }
    }
    return list;
}

QList<TableViewCell *> TableView::visibleCells() const
{
    QList<TableViewCell *> list;
    for (const IndexPath &path : indexPathsForVisibleRows()) {
        if (TableViewCell *cell = m_visible.value(path))
            list.append(cell);
    }
    return list;
}

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &path) const
{
    return m_visible.value(path, nullptr);
}

IndexPath TableView::indexPathForRowAtPoint(const QPointF &point) const
{
    // For a single point the range can be empty, as when the point lies exactly on a section's
    // top, so just its start is used.
    const auto [first, last] = sectionsBetween(point.y(), point.y());
    Q_UNUSED(last)
    if (first >= int(m_sections.size()))
        return IndexPath { -1, -1 };
    const Section &section = m_sections[size_t(first)];
    // The section found is the first one ending below the point; the point can still lie above it,
    // for instance in the table header.
    if (point.y() < section.top)
        return IndexPath { -1, -1 };
    // A point in the section header makes y negative and r -1, so the loop does not run. A point
    // in the footer lies below the last row, and the loop runs off the end. Both give the invalid
    // path.
    const double y = point.y() - section.top - section.headerHeight;
    int r = int(std::upper_bound(section.rowTops.begin(), section.rowTops.end(), y) - section.rowTops.begin()) - 1;
    // Rows of no height share their top with the next one: take the one the point is in.
    for (; r >= 0 && r < section.rows; ++r) {
        const QRectF rect = rectForRowAtIndexPath(IndexPath { first, r });
        if (point.y() >= rect.bottom())
            continue;
        if (point.y() >= rect.top())
            return IndexPath { first, r };
        break;
    }
    return IndexPath { -1, -1 };
}

void TableView::layoutVisibleCells()
{
    // The data source is called below and may cause another layout. The flag turns that nested
    // call away while m_visible is half updated.
    if (m_layingOut || !m_dataSource)
        return;
    m_layingOut = true;
    const QList<IndexPath> wanted = indexPathsForVisibleRows();
    const QSet<IndexPath> wantedSet(wanted.begin(), wanted.end());
    const auto current = m_visible.keys();
    // Cells that left the view are recycled before new ones are requested, so a row scrolling in
    // can take over the cell of a row that just scrolled out.
    for (const IndexPath &path : current) {
        if (!wantedSet.contains(path)) {
            TableViewCell *cell = m_visible.take(path);
            recycle(cell);
        }
    }
    for (const IndexPath &path : wanted) {
        TableViewCell *cell = m_visible.value(path);
        if (!cell) {
            cell = m_dataSource->cellForRowAtIndexPath(this, path);
            if (!cell) {
                // The row stays blank. As it is not in m_visible, the next layout asks for its
                // cell again.
                qCWarning(kitUi) << "TableView: the data source gave no cell for" << path;
                continue;
            }
            adoptCell(cell, path);
            cell->setFrame(rectForRowAtIndexPath(path));
            // The data source may have changed what the layout depends on.
            cell->setNeedsLayout();
            cell->layoutIfNeeded();
            continue;
        }
        cell->setFrame(rectForRowAtIndexPath(path));
    }
    keepOverlaysInFront();
    m_layingOut = false;
}

bool TableView::isOwnContent(const View *view) const
{
    return qobject_cast<const TableViewCell *>(view) || view == m_tableHeaderView || view == m_tableFooterView
        || m_sectionViews.contains(view);
}

void TableView::keepOverlaysInFront()
{
    // Headers stay above the rows, and views others put on the table (a
    // search's results, a refresh header, a loading view) above both, for
    // drawing and for taps alike. Only needed when the table added a view
    // since the last time: a scroll frame that adds none costs nothing here.
    if (!m_orderChanged)
        return;
    m_orderChanged = false;
    // Taken once, because raise() changes the order of the children. Each raised view goes on top
    // of those before it, so the second loop puts foreign views above the headers, and views of
    // one kind keep their order among themselves.
    const QList<View *> views = subviews();
    for (View *view : views) {
        if (m_sectionViews.contains(view) && !view->isHidden())
            view->raise();
    }
    for (View *view : views) {
        if (!isOwnContent(view))
            view->raise();
    }
}

void TableView::adoptCell(TableViewCell *cell, const IndexPath &path)
{
    m_visible.insert(path, cell);
    addSubview(cell);
    m_orderChanged = true;
    cell->setHidden(false);
    // A cell from the pool may have been faded to 0 when its former row was deleted.
    cell->setAlpha(1);
    cell->setSeparatorVisible(m_separatorStyle == SeparatorStyle::SingleLine);
    const bool editable = m_dataSource->canEditRowAtIndexPath(this, path);
    cell->setEditing(m_editing, m_editing && editable);
    cell->setSelected(path == m_selected, false);
    // Finds the path at the time of the tap instead of fixing it now. A cell no longer in
    // m_visible gives an invalid path, and the callbacks then do nothing.
    auto pathOf = [this](TableViewCell *c) {
        for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
            if (it.value() == c)
                return it.key();
        }
        return IndexPath { -1, -1 };
    };
    cell->onAccessoryButtonTapped = [this, pathOf](TableViewCell *c) {
        const IndexPath p = pathOf(c);
        if (p.isValid() && m_delegate)
            m_delegate->accessoryButtonTappedForRowWithIndexPath(this, p);
    };
    cell->onDeleteControlTapped = [this, pathOf](TableViewCell *c) {
        const IndexPath p = pathOf(c);
        if (!p.isValid())
            return;
        // Closes the confirmation open on another row, so one row at a time asks.
        dropDeleteConfirmation();
        c->showDeleteConfirmation(true);
        m_confirmingDelete = p;
    };
    cell->onDeleteConfirmed = [this](TableViewCell *c) { deleteRowFromCell(c); };
}

void TableView::recycle(TableViewCell *cell)
{
    if (!cell)
        return;
    // Cleared so that a pooled cell cannot report taps for the row it used to show.
    cell->onAccessoryButtonTapped = {};
    cell->onDeleteConfirmed = {};
    cell->onDeleteControlTapped = {};
    // Without an identifier the cell could never be dequeued, so it is not pooled.
    if (cell->reuseIdentifier().isEmpty()) {
        discardView(cell);
        return;
    }
    cell->setHidden(true);
    QList<TableViewCell *> &pool = m_pool[cell->reuseIdentifier()];
    // A cell listed twice could be handed out for two rows at once.
    if (!pool.contains(cell))
        pool.append(cell);
}

TableViewCell *TableView::dequeueReusableCellWithIdentifier(const QString &identifier)
{
    auto it = m_pool.find(identifier);
    if (it == m_pool.end() || it->isEmpty())
        return nullptr;
    // Taken out of the pool, so the next request gets a different cell. Selection and delete
    // confirmation are reset before prepareForReuse(), which lets the cell's own code start from a
    // neutral state.
    TableViewCell *cell = it->takeLast();
    cell->setSelected(false);
    cell->showDeleteConfirmation(false);
    cell->prepareForReuse();
    return cell;
}

void TableView::selectRowAtIndexPath(const IndexPath &path, bool animated)
{
    Q_UNUSED(animated)
    if (m_selected.isValid() && m_selected != path) {
        if (TableViewCell *old = m_visible.value(m_selected))
            old->setSelected(false);
    }
    // Stored even if the row is off screen; adoptCell() then marks the cell selected when the row
    // scrolls in. The delegate is not told from here, but from tapRow().
    m_selected = path;
    if (TableViewCell *cell = m_visible.value(path))
        cell->setSelected(true);
}

void TableView::deselectRowAtIndexPath(const IndexPath &path, bool animated)
{
    if (TableViewCell *cell = m_visible.value(path))
        cell->setSelected(false, animated);
    if (m_selected == path)
        m_selected = IndexPath { -1, -1 };
}

bool TableView::handleTap(const QPointF &contentPoint)
{
    // While a delete confirmation is open, a tap on the table just closes it and selects nothing.
    if (m_confirmingDelete.isValid()) {
        dropDeleteConfirmation();
        return true;
    }
    const IndexPath path = indexPathForRowAtPoint(contentPoint);
    if (!path.isValid())
        return false;
    tapRow(path);
    return true;
}

void TableView::tapRow(const IndexPath &path)
{
    if (m_editing || !path.isValid())
        return;
    QPointer<TableView> guard(this);
    // Selected before the delegate is told, so the delegate can deselect the row from its
    // callback.
    selectRowAtIndexPath(path, false);
    // Rows that do not highlight are still selected and reported.
    if (m_delegate)
        m_delegate->didSelectRowAtIndexPath(this, path);
}

void TableView::handleSwipe(const QPointF &contentPoint)
{
    const IndexPath path = indexPathForRowAtPoint(contentPoint);
    if (!path.isValid() || m_editing || !m_dataSource || !m_dataSource->canEditRowAtIndexPath(this, path))
        return;
    // Without a delegate, permission from the data source is enough; with one, the row's style
    // must also be Delete.
    if (m_delegate && m_delegate->editingStyleForRowAtIndexPath(this, path) != TableViewCell::EditingStyle::Delete)
        return;
    dropDeleteConfirmation();
    if (TableViewCell *cell = m_visible.value(path)) {
        cell->showDeleteConfirmation(true);
        m_confirmingDelete = path;
    }
}

void TableView::dropDeleteConfirmation()
{
    if (!m_confirmingDelete.isValid())
        return;
    if (TableViewCell *cell = m_visible.value(m_confirmingDelete))
        cell->showDeleteConfirmation(false);
    m_confirmingDelete = IndexPath { -1, -1 };
}

void TableView::deleteRowFromCell(TableViewCell *cell)
{
    IndexPath path { -1, -1 };
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        if (it.value() == cell)
            path = it.key();
    }
    if (!path.isValid())
        return;
    // The path is already copied and the confirmation closed before the data source is told,
    // because its reply may change the table and with it m_visible. The row itself is not removed
    // here; that takes an update or a reload.
    dropDeleteConfirmation();
    if (m_dataSource)
        m_dataSource->commitEditingStyle(this, TableViewCell::EditingStyle::Delete, path);
}

void TableView::setEditing(bool editing, bool animated)
{
    Q_UNUSED(animated)
    if (m_editing == editing)
        return;
    m_editing = editing;
    dropDeleteConfirmation();
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        const bool editable = m_dataSource && m_dataSource->canEditRowAtIndexPath(this, it.key());
        it.value()->setEditing(editing, editing && editable);
    }
}

void TableView::scrollToRowAtIndexPath(const IndexPath &path, bool animated)
{
    const QRectF rect = rectForRowAtIndexPath(path);
    // A path outside the table gives an empty rectangle, and the offset is left alone.
    if (rect.isNull())
        return;
    // Moves as little as needed. In a 400-high view at offset 100, a row from 480 to 524 scrolls
    // to 124, a row starting at 60 scrolls to 60, and a row wholly in view causes no move before
    // the limits are applied.
    double y = contentOffset().y();
    if (rect.top() < y)
        y = rect.top();
    else if (rect.bottom() > y + bounds().height())
        y = rect.bottom() - bounds().height();
    y = std::clamp(y, minimumOffsetY(), maximumOffsetY());
    setContentOffset(QPointF(0, y), animated);
}

void TableView::beginUpdates()
{
    ++m_updateDepth;
}

void TableView::endUpdates()
{
    if (m_updateDepth == 0)
        return;
    // Nested batches count as one: the outermost endUpdates() applies what all of them queued. An
    // endUpdates() without a beginning was turned away above.
    if (--m_updateDepth > 0)
        return;
    // The queue is emptied before the update is applied, so a change requested from a callback
    // during it starts a batch of its own.
    Update update = m_pending;
    m_pending = Update {};
    applyUpdate(update);
}

void TableView::insertSections(const QList<int> &sections, RowAnimation animation)
{
    m_pending.insertedSections += sections;
    m_pending.animation = animation;
    // Outside a batch the change is applied at once, as a batch of one. The data source must
    // therefore already hold the new contents when this is called.
    if (m_updateDepth == 0)
        beginUpdates(), endUpdates();
}

void TableView::deleteSections(const QList<int> &sections, RowAnimation animation)
{
    m_pending.deletedSections += sections;
    m_pending.animation = animation;
    if (m_updateDepth == 0)
        beginUpdates(), endUpdates();
}

void TableView::reloadSections(const QList<int> &sections, RowAnimation animation)
{
    m_pending.reloadedSections += sections;
    // A reload sets the animation just while the batch has none, so it does not override that of
    // an earlier insert or delete. A later insert or delete still replaces it.
    if (m_pending.animation == RowAnimation::None)
        m_pending.animation = animation;
    if (m_updateDepth == 0)
        beginUpdates(), endUpdates();
}

void TableView::insertRowsAtIndexPaths(const QList<IndexPath> &paths, RowAnimation animation)
{
    m_pending.insertedRows += paths;
    m_pending.animation = animation;
    if (m_updateDepth == 0)
        beginUpdates(), endUpdates();
}

void TableView::deleteRowsAtIndexPaths(const QList<IndexPath> &paths, RowAnimation animation)
{
    m_pending.deletedRows += paths;
    m_pending.animation = animation;
    if (m_updateDepth == 0)
        beginUpdates(), endUpdates();
}

// The queued changes serve to check the data source and to pick the cells that fade; the new
// contents come from reloadData(). Deleted and reloaded entries are numbered as before the update,
// inserted ones as after it.
void TableView::applyUpdate(const Update &update)
{
    if (!m_dataSource)
        return;
    const int shown = int(m_sections.size());
    // Three sections with one inserted and two deleted must leave two. An index listed twice
    // counts twice, so duplicates make the check fail and lead to a plain reload.
    const int expected = shown + int(update.insertedSections.size()) - int(update.deletedSections.size());
    const int now = std::max(0, m_dataSource->numberOfSectionsInTableView(this));
    bool valid = now == expected;
    for (int s : update.deletedSections)
        valid = valid && s >= 0 && s < shown;
    for (int s : update.insertedSections)
        valid = valid && s >= 0 && s < now;
    if (!valid) {
        qCWarning(kitUi).nospace() << "TableView: refused an update: the data source has " << now
                                   << " sections, the table shows " << shown << " with "
                                   << update.insertedSections.size() << " inserted and "
                                   << update.deletedSections.size() << " deleted; reloading instead";
        reloadData();
        return;
    }
    // Sections that stay pair up in order: old index to new index.
    QList<int> oldKept;
    for (int s = 0; s < shown; ++s) {
        if (!update.deletedSections.contains(s))
            oldKept.append(s);
    }
    // Example: of four sections, 1 is deleted and a new one inserted at 0. The old ones kept are
    // 0, 2 and 3, the new ones 1, 2 and 3, so old 0 is compared with new 1, and old 2 with new 2.
    QList<int> newKept;
    for (int s = 0; s < now; ++s) {
        if (!update.insertedSections.contains(s))
            newKept.append(s);
    }
    for (int i = 0; i < oldKept.size() && i < newKept.size(); ++i) {
        const int os = oldKept[i];
        const int ns = newKept[i];
        // A reloaded section may change its row count freely, so it is not checked.
        if (update.reloadedSections.contains(os))
            continue;
        // Five rows with two deleted and one inserted must leave four. If the data source says
        // otherwise, the table reloads without fades.
        int rows = m_sections[size_t(os)].rows;
        for (const IndexPath &p : update.deletedRows)
            rows -= p.section == os ? 1 : 0;
        for (const IndexPath &p : update.insertedRows)
            rows += p.section == ns ? 1 : 0;
        const int actual = m_dataSource->numberOfRowsInSection(this, ns);
        if (actual != rows) {
            qCWarning(kitUi).nospace() << "TableView: refused an update: section " << ns << " has " << actual
                                       << " rows, the update leaves " << rows << "; reloading instead";
            reloadData();
            return;
        }
    }

    // Deleted rows fade out where they were while the rest moves up.
    const bool fade = update.animation != RowAnimation::None;
    QList<TableViewCell *> leaving;
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        if (update.deletedSections.contains(it.key().section) || update.deletedRows.contains(it.key()))
            leaving.append(it.value());
    }
    // Taken out before the reload, which would otherwise recycle these cells and could give them
    // to other rows while they should be fading.
    for (TableViewCell *cell : leaving)
        m_visible.remove(m_visible.key(cell));
    // Remembers the cells that stay, because the reload may reuse them for different rows.
    const QSet<TableViewCell *> before(m_visible.cbegin(), m_visible.cend());
    reloadData();
    for (TableViewCell *cell : leaving) {
        addSubview(cell);
        // The animation can outlast the cell, so its callbacks check a QPointer first. At the end
        // the cell is recycled unless it is serving a row again.
        QPointer<TableViewCell> c(cell);
        Animation::animate(fade ? 0.3 : 0, [c] { if (c) c->setAlpha(0); }, [this, c] {
            if (c && !m_visible.key(c, IndexPath { -1, -1 }).isValid())
                recycle(c);
        });
    }
    // The fading cells were added directly, not through adoptCell(), so the flag is set by hand to
    // put headers and overlays back above them.
    m_orderChanged = true;
    keepOverlaysInFront();
    if (fade) {
        for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
            const bool inserted = update.insertedSections.contains(it.key().section) || update.insertedRows.contains(it.key());
            // A cell that was on screen before and now shows an inserted row stays opaque; one
            // that is new to the screen fades in.
            if (!inserted || before.contains(it.value()))
                continue;
            QPointer<TableViewCell> c(it.value());
            c->setAlpha(0);
            Animation::animate(0.3, [c] { if (c) c->setAlpha(1); });
        }
    }
}

} // namespace kit
