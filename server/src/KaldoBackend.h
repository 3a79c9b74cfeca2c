#pragma once

#include "Accounts.h"
#include "CommentBoard.h"
#include "KaldoProtocol.h"
#include "MatchEngine.h"
#include "MatchFeed.h"
#include "Season.h"
#include "SeasonJson.h"
#include "ServerClock.h"

#include <memory>

// Everything behind the HTTP layer: the clock, the season read from the data
// folder, the match engine, the accounts and comment boards of the run, and
// the protocol over them. Tests use it without HTTP.
class KaldoBackend
{
public:
    // The season's current week is anchored at the clock's time now; match
    // times then stay put while the clock moves on.
    KaldoBackend(const QString &dataDir, const QString &baseUrl, qint64 nowSecs = -1);

    bool isValid() const { return m_season->isValid(); }
    QString errorString() const { return m_season->errorString(); }

    ServerClock &clock() { return m_clock; }
    const Season &season() const { return *m_season; }
    const MatchEngine &engine() const { return *m_engine; }
    Accounts &accounts() { return *m_accounts; }
    CommentBoard &comments() { return *m_comments; }
    const KaldoProtocol &protocol() const { return *m_protocol; }

private:
    ServerClock m_clock;
    std::unique_ptr<Season> m_season;
    std::unique_ptr<MatchEngine> m_engine;
    std::unique_ptr<SeasonJson> m_json;
    std::unique_ptr<MatchFeed> m_feed;
    std::unique_ptr<Accounts> m_accounts;
    std::unique_ptr<CommentBoard> m_comments;
    std::unique_ptr<KaldoProtocol> m_protocol;
};
