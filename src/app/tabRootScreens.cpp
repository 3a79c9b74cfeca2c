#include "app/tabRootScreens.h"

#include "account/about.h"
#include "account/userLoginController.h"
#include "league/calendarController.h"
#include "league/teamsController.h"
#include "league/teamsRankController.h"
#include "media/videoDownloadsController.h"

namespace tabRootScreens {

// Tab 1: the league table.
std::shared_ptr<kit::ViewController> leagueTable()
{
    return kit::ViewController::create<teamsRankController>();
}

// Tab 2: the fixtures calendar.
std::shared_ptr<kit::ViewController> fixturesCalendar()
{
    return kit::ViewController::create<calendarController>();
}

// Tab 3: the club list.
std::shared_ptr<kit::ViewController> clubList()
{
    return kit::ViewController::create<teamsController>();
}

// Tab 4: Downloads.
std::shared_ptr<kit::ViewController> downloads()
{
    return kit::ViewController::create<videoDownloadsController>();
}

// Tab 5: the user screen.
std::shared_ptr<kit::ViewController> userScreen()
{
    return kit::ViewController::create<userLoginController>();
}

// Tab 6: About.
std::shared_ptr<kit::ViewController> about()
{
    return kit::ViewController::create<::about>(kit::TableView::Style::Grouped);
}

} // namespace tabRootScreens
