#pragma once
#include <QObject>
#include <QPointer>

namespace kit {

class SearchBar;
class SearchDisplayController;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class ViewController;

class SearchDisplayDelegate {
public:
    virtual ~SearchDisplayDelegate() = default;
    virtual bool shouldReloadTableForSearchString(SearchDisplayController *, const QString &) { return true; }
};

// Shows a second table, the search results, over the contents screen while
// the search bar holds text. Its data source and delegate are usually the
// contents screen, which tells the tables apart by the table asking.
class SearchDisplayController : public QObject {
    Q_OBJECT
public:
    SearchDisplayController(SearchBar *searchBar, ViewController *contents);

    SearchBar *searchBar() const { return m_bar; }
    TableView *searchResultsTableView() const { return m_results; }
    void setSearchResultsDataSource(TableViewDataSource *dataSource);
    void setSearchResultsDelegate(TableViewDelegate *delegate);
    void setDelegate(SearchDisplayDelegate *delegate) { m_delegate = delegate; }
    bool isActive() const { return m_active; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void searchTextChanged(const QString &text);
    void layoutResults();
    QPointer<SearchBar> m_bar;
    ViewController *m_contents;
    QPointer<TableView> m_results;
    SearchDisplayDelegate *m_delegate { nullptr };
    bool m_active { false };
};

} // namespace kit
