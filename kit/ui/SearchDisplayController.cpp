/*
 * Keeps a results table inside the contents screen's view and shows it below the search bar while
 * there is text to search for. Typing and cancelling both lead to searchTextChanged(), which sets
 * m_active, places and raises the table before unhiding it, and then reloads it if the delegate
 * agrees. While active, an event filter on the contents' view places the table again at each
 * resize.
 */
#include "kit/ui/SearchDisplayController.h"

#include "kit/ui/SearchBar.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"

#include <QEvent>

namespace kit {

SearchDisplayController::SearchDisplayController(SearchBar *searchBar, ViewController *contents)
    : m_bar(searchBar), m_contents(contents)
{
    m_results = new TableView(QRectF(), TableView::Style::Plain);
    m_results->setHidden(true);
    contents->view()->addSubview(m_results);
    // The results follow the contents' frame on every layout (a turn).
    contents->view()->installEventFilter(this);
    searchBar->onTextChanged = [this](const QString &text) { searchTextChanged(text); };
    searchBar->onCancel = [this] {
        // Reported by hand as well, so the results hide whether or not setText() calls
        // onTextChanged.
        m_bar->setText({});
        searchTextChanged({});
    };
}

void SearchDisplayController::setSearchResultsDataSource(TableViewDataSource *dataSource)
{
    m_results->setDataSource(dataSource);
}

void SearchDisplayController::setSearchResultsDelegate(TableViewDelegate *delegate)
{
    m_results->setDelegate(delegate);
}

void SearchDisplayController::searchTextChanged(const QString &text)
{
    if (!m_results || !m_bar)
        return;
    m_active = !text.isEmpty();
    if (m_active) {
        layoutResults();
        m_contents->view()->bringSubviewToFront(m_results);
    }
    m_results->setHidden(!m_active);
    if (m_active && (!m_delegate || m_delegate->shouldReloadTableForSearchString(this, text)))
        m_results->reloadData();
}

void SearchDisplayController::layoutResults()
{
    if (!m_results || !m_bar)
        return;
    // The results cover the contents below the bar.
    View *contents = m_contents->view();
    const QRectF barFrame = m_bar->convertRectToView(m_bar->bounds(), contents);
    // Measured from the visible top, not from zero: with bounds starting at 100, a bar ending at
    // 144 gives 44, and one scrolled up to end at 60 gives 0.
    const double top = std::max(0.0, barFrame.bottom() - contents->bounds().top());
    m_results->setFrame(QRectF(0, contents->bounds().top() + top, contents->bounds().width(),
                               std::max(0.0, contents->bounds().height() - top)));
}

bool SearchDisplayController::eventFilter(QObject *watched, QEvent *event)
{
    if (m_active && event->type() == QEvent::Resize && m_contents->isViewLoaded() && watched == m_contents->view())
        layoutResults();
    return QObject::eventFilter(watched, event);
}

} // namespace kit
