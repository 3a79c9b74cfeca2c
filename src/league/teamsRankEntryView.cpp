/*
 * Draws one line of the ranking table as nine labels and an emblem, used both for clubs and for
 * the header's captions. The constructor makes the views and fixes their order in m_labelsArray;
 * layoutSubviews then places them from left to right, each starting from the right edge of the one
 * before.
 */
#include "league/teamsRankEntryView.h"

#include "ui/DeviceDetection.h"

namespace {

const kit::Color shaded = kit::Color::rgb(240, 240, 240);

kit::Label *column(double size, const kit::Color &background)
{
    auto *label = new kit::Label;
    label->setFont(kit::Font::systemFont(size));
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setBackgroundColor(background);
    return label;
}

} // namespace

teamsRankEntryView::teamsRankEntryView(const QRectF &frame)
{
    const bool pad = DeviceDetection::isPad();
    const double figureSize = pad ? 15 : 13;
    setBackgroundColor(kit::Color::whiteColor());

    m_rk = column(figureSize, shaded);
    m_emblem = new kit::ImageView;
    m_team = new kit::Label;
    m_team->setFont(kit::Font::systemFont(pad ? 18 : 15));
    // The figures alternate shaded and white, starting shaded.
    m_PL = column(figureSize, shaded);
    m_W = column(figureSize, kit::Color::whiteColor());
    m_D = column(figureSize, shaded);
    m_L = column(figureSize, kit::Color::whiteColor());
    m_GS = column(figureSize, shaded);
    m_GA = column(figureSize, kit::Color::whiteColor());
    m_Pts = column(figureSize, shaded);

    // The order is relied on elsewhere: layoutSubviews takes everything from index 2 on as
    // figures, and the header matches its captions by index. The emblem is not a label and stays
    // out.
    m_labelsArray = { m_rk, m_team, m_PL, m_W, m_D, m_L, m_GS, m_GA, m_Pts };
    addSubview(m_rk);
    addSubview(m_emblem);
    // m_rk, at index 0, has already been added above.
    for (kit::Label *label : m_labelsArray.mid(1))
        addSubview(label);
    // Set last, so the first layout pass places the labels made above.
    setFrame(frame);
}

void teamsRankEntryView::layoutSubviews()
{
    const QList<kit::Label *> figures = m_labelsArray.mid(2);
    if (DeviceDetection::isPad()) {
        m_rk->setFrame(QRectF(0, 0, 44, 44));
        m_emblem->setFrame(QRectF(m_rk->frame().right() + 2, 2, 40, 40));
        // The name takes the spare width. At a width of 768 it starts at 94 and is 326 wide, so
        // the seven figures run from 420 to 728, leaving 40 free on the right.
        m_team->setFrame(QRectF(m_emblem->frame().right() + 8, 0, frame().width() - 442, 44));
        for (int i = 0; i < figures.size(); ++i)
            figures[i]->setFrame(QRectF(m_team->frame().right() + 44 * i, 0, 44, 44));
    } else {
        m_rk->setFrame(QRectF(0, 0, 23, 22));
        m_emblem->setFrame(QRectF(m_rk->frame().right() + 2, 1, 20, 20));
        // The phone layout does not depend on the view's width: the name runs from 46 to 158, and
        // seven figures of 23 end at 319.
        m_team->setFrame(QRectF(m_emblem->frame().right() + 1, 0, 112, 22));
        for (int i = 0; i < figures.size(); ++i)
            figures[i]->setFrame(QRectF(m_team->frame().right() + 23 * i, 0, 23, 22));
    }
}
