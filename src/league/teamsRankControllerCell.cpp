/*
 * Fills one line of the ranking table from a record and fits it to the cell. The cell makes its
 * entry view once; setContent rewrites every text, the emblem and the fonts on each use, and
 * layoutSubviews gives the view its size.
 */
#include "league/teamsRankControllerCell.h"

#include "league/NumberValue.h"
#include "league/teamsRankEntryView.h"
#include "league/teamsRankPosition.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Log.h>
#include <kit/ui/Image.h>

teamsRankControllerCell::teamsRankControllerCell(Style style, const QString &reuseIdentifier)
    : kit::TableViewCell(style, reuseIdentifier)
    , m_view(new teamsRankEntryView)
{
    contentView()->addSubview(m_view);
}

void teamsRankControllerCell::setContent(const teamsRankPosition &position)
{
    m_view->rk()->setText(position.rank);
    m_view->team()->setText(DeviceDetection::isPad() ? position.name_full : position.team_name);
    m_view->PL()->setText(position.fix_pl);
    m_view->W()->setText(position.fix_w);
    m_view->D()->setText(position.fix_d);
    m_view->L()->setText(position.fix_l);
    m_view->GS()->setText(position.fix_gs);
    m_view->GA()->setText(position.fix_ga);
    m_view->Pts()->setText(position.fix_pts);

    const kit::Image icon = kit::Image::named(position.iconName(DeviceDetection::getImagePostfixIgnoringRetina()));
    if (icon.isNull())
        kit::log("%s %s", qPrintable(QStringLiteral("no picture named %1").arg(position.iconName(DeviceDetection::getImagePostfixIgnoringRetina()))),
            "NSInvalidArgumentException");
    // Set even when the picture is missing, so a recycled row does not keep the emblem of the club
    // it showed before.
    m_view->emblem()->setImage(icon);

    // A reused row that was bold turns regular again.
    const int rank = NumberValue::intValue(position.rank);
    // The lower bound matters too: 3 is bold, while 4 and 0 are regular.
    const bool top = rank >= 1 && rank <= 3;
    for (kit::Label *label : m_view->labelsArray()) {
        // The size is read back from the label, so the club's name keeps its larger type when the
        // weight changes.
        const double size = label->font().pointSize();
        label->setFont(top ? kit::Font::boldSystemFont(size) : kit::Font::systemFont(size));
    }
}

void teamsRankControllerCell::layoutSubviews()
{
    kit::TableViewCell::layoutSubviews();
    // The width follows the cell, which lets the entry view lay its columns out again after a
    // rotation.
    m_view->setFrame(QRectF(0, 0, frame().width(), DeviceDetection::isPad() ? 44 : 22));
}
