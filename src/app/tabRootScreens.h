#pragma once
// The root screens of the shell's six tabs, in tab order; each comes from
// its own area (league, media, account).
#include <memory>

namespace kit {
class ViewController;
}

namespace tabRootScreens {

std::shared_ptr<kit::ViewController> leagueTable();      // teamsRankController
std::shared_ptr<kit::ViewController> fixturesCalendar(); // calendarController
std::shared_ptr<kit::ViewController> clubList();         // teamsController
std::shared_ptr<kit::ViewController> downloads();        // videoDownloadsController
std::shared_ptr<kit::ViewController> userScreen();       // userLoginController
std::shared_ptr<kit::ViewController> about();            // about, a grouped table

} // namespace tabRootScreens
