#pragma once
// One fixture in a band: the clubs' emblems and abbreviations at the sides,
// the live minute or kick-off time, the score (or a dash before the start)
// and the venue in the middle. The base draws nothing of a fixture; the
// tablet and phone variants set the fonts, the content and the geometry.
// Used as the fixture row and as the header of the match screens.
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>
#include <kit/ui/View.h>

class Match;

class calendarMatchEntryView : public kit::View {
    Q_OBJECT
public:
    // The variant for this device, tablet or phone; the caller adds it to a
    // superview, which owns it.
    static calendarMatchEntryView *createForDevice();

    calendarMatchEntryView();

    // Replaces everything shown by the fixture; nothing in the base.
    virtual void setContent(const Match &match);
    // Adds a black one-point line along the bottom edge on the first call.
    void setFooterSeparator();

    kit::ImageView *team1emblem() const { return m_team1emblem; }
    kit::ImageView *team2emblem() const { return m_team2emblem; }
    kit::Label *team1abbr() const { return m_team1abbr; }
    kit::Label *team2abbr() const { return m_team2abbr; }
    kit::Label *score() const { return m_score; }
    kit::Label *stadium() const { return m_stadium; }
    kit::Label *date() const { return m_date; }
    kit::View *separator() const { return m_separator; }

    // "2  —  1" once started, " — " before.
    static QString scoreText(const Match &match);
    // "stadium, town"; a missing part leaves itself and the comma out.
    static QString venueText(const Match &match);
    // The live minute while there is one, else the kick-off time in the
    // device's short time style; empty without either.
    static QString timeText(const Match &match);

protected:
    // What both variants show: emblems, abbreviations, score, venue, time.
    void showContent(const Match &match);
    void layoutSubviews() override;

private:
    kit::ImageView *m_team1emblem { nullptr };
    kit::ImageView *m_team2emblem { nullptr };
    kit::Label *m_team1abbr { nullptr };
    kit::Label *m_team2abbr { nullptr };
    kit::Label *m_score { nullptr };
    kit::Label *m_stadium { nullptr };
    kit::Label *m_date { nullptr };
    kit::View *m_separator { nullptr };
};
