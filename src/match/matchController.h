#pragma once
// The match card of one fixture, as the fixtures lists and a fixture push
// open it. This first form shows the fixture's one-match band as its header;
// the card's rows of the match centre come with the match-centre screens.
#include "league/calendarMatchEntryView.h"

#include <kit/ui/ViewController.h>

#include <QPointer>
#include <memory>

class Match;

class matchController : public kit::ViewController {
    Q_OBJECT
public:
    // initWithMatch:
    explicit matchController(const Match &match);
    ~matchController() override;

    const Match &match() const { return *m_match; }
    calendarMatchEntryView *matchView() const { return m_matchView; }

    void loadView() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    void didRotateFromInterfaceOrientation(kit::InterfaceOrientation from) override;

private:
    void layoutHeader();

    std::shared_ptr<Match> m_match;
    QPointer<calendarMatchEntryView> m_matchView;
};
