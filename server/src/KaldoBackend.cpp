/*
 * Builds the server's parts around one clock, which is set first when a time of zero or more is
 * given.
 */
#include "KaldoBackend.h"

KaldoBackend::KaldoBackend(const QString &dataDir, const QString &baseUrl, qint64 nowSecs)
{
    if (nowSecs >= 0)
        m_clock.setNowSecs(nowSecs);
    // Whole minutes keep the kick-off times round.
    const qint64 anchor = m_clock.nowSecs() / 60 * 60;
    // Later parts are built from references to earlier ones, so the order must stay; 125 seconds
    // would give an anchor of 120.
    m_season = std::make_unique<Season>(Season::Options{dataDir, baseUrl, anchor});
    m_engine = std::make_unique<MatchEngine>(*m_season);
    m_json = std::make_unique<SeasonJson>(*m_season, *m_engine);
    m_feed = std::make_unique<MatchFeed>(*m_season, *m_engine, *m_json);
    m_accounts = std::make_unique<Accounts>(m_season->accountsData(), *m_season);
    m_comments = std::make_unique<CommentBoard>(*m_season, *m_json);
    m_protocol = std::make_unique<KaldoProtocol>(*m_season, *m_engine, *m_json, *m_feed, *m_accounts, *m_comments, m_clock);
}
