/*
 * Fills and lays out one comment row. setCellContent puts a comment's data into views that the
 * constructor created once, and layoutSubviews gives those views their frames. Both finish in
 * placeTextLabel, because the height of the text depends on its content as well as on the row's
 * width. Sizes, fonts and picture folders differ between tablet and phone.
 */
#include "match/chatControllerCell.h"

#include "account/User.h"
#include "league/Team.h"
#include "match/Comment.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Dates.h>

namespace {

kit::Label *makeLabel(const kit::Font &font)
{
    auto *label = new kit::Label();
    label->setFont(font);
    label->setBackgroundColor(kit::Color::clear());
    return label;
}

// An author without a club yields an empty name, which picture() turns into no image. On a phone
// the alias "abc" becomes "soccer.bundle/team-icon/abc-icon", then the device postfix and ".png";
// a tablet reads "soccer.bundle/team/abc" instead.
QString emblemName(const User &author)
{
    if (!author.team)
        return {};
    const QString postfix = DeviceDetection::getImagePostfixIgnoringRetina();
    return DeviceDetection::isPad() ? QStringLiteral("soccer.bundle/team/%1%2.png").arg(author.team->team_alias, postfix)
                                    : QStringLiteral("soccer.bundle/team-icon/%1-icon%2.png").arg(author.team->team_alias, postfix);
}

QString flagName(const User &author)
{
    if (author.country_code.isEmpty())
        return {};
    // The code is lowered to fit the file names: "DE" looks up "de".
    return QStringLiteral("images.bundle/country/%1%2.png")
        .arg(author.country_code.toLower(), DeviceDetection::getImagePostfixIgnoringRetina());
}

// A missing name, or one the bundle does not have, shows no picture.
kit::Image picture(const QString &name)
{
    return name.isEmpty() ? kit::Image() : kit::Image::named(name);
}

} // namespace

chatControllerCell::chatControllerCell(Style style, const QString &reuseIdentifier)
    : kit::TableViewCell(style, reuseIdentifier)
{
    const bool pad = DeviceDetection::isPad();
    m_imageView = new kit::ImageView();
    m_countryImageView = new kit::ImageView();
    m_authorLabel = makeLabel(kit::Font::boldSystemFont(pad ? 16 : 15));
    m_textLabel = makeLabel(kit::Font::systemFont(pad ? 16 : 15));
    m_textLabel->setNumberOfLines(pad ? 4 : 3);
    m_dateLabel = makeLabel(kit::Font::systemFont(13));
    m_dateLabel->setTextColor(kit::Color::rgb(153, 153, 153));
    m_dateLabel->setTextAlignment(kit::TextAlignment::Right);
    for (kit::View *view : std::initializer_list<kit::View *> { m_imageView, m_countryImageView, m_authorLabel, m_textLabel, m_dateLabel })
        contentView()->addSubview(view);
}

void chatControllerCell::setCellContent(const Comment &comment)
{
    // The comment needs an author object, since it is dereferenced unchecked. Both pictures are
    // set even when empty, which clears what a reused row showed before.
    const User &author = *comment.user;
    m_imageView->setImage(picture(emblemName(author)));
    m_countryImageView->setImage(picture(flagName(author)));
    m_authorLabel->setText(author.username);
    m_textLabel->setText(comment.comment_s);
    const auto style = DeviceDetection::isPad() ? kit::Dates::Style::Full : kit::Dates::Style::Short;
    // cdate is text holding a whole number; text that does not parse becomes 0.
    m_dateLabel->setText(kit::Dates::text(comment.cdate.toLongLong(), style, kit::Dates::Style::None));
    placeTextLabel();
}

void chatControllerCell::layoutSubviews()
{
    // The base class goes first, so that the frames set below are the ones that last.
    kit::TableViewCell::layoutSubviews();
    const double w = frame().width();
    const double authorHeight = m_authorLabel->font().lineHeight();
    const double dateHeight = m_dateLabel->font().lineHeight();
    if (DeviceDetection::isPad()) {
        m_imageView->setFrame(QRectF(5, 5, 57, 57));
        m_countryImageView->setFrame(QRectF(67, 4, 18, 18));
        m_authorLabel->setFrame(QRectF(90, 4, w - 64, authorHeight));
        m_dateLabel->setFrame(QRectF(w - 220, 4, 200, dateHeight));
    } else {
        m_imageView->setFrame(QRectF(5, 5, 24, 24));
        m_countryImageView->setFrame(QRectF(36, 4, 18, 18));
        m_authorLabel->setFrame(QRectF(57, 4, 202, authorHeight));
        // The date ends 20 points before the right edge: in a row 320 wide it runs from 240 to
        // 300.
        m_dateLabel->setFrame(QRectF(w - 80, 5, 60, dateHeight));
    }
    // Comes after the author label has its frame, because the text hangs from that label's bottom
    // edge.
    placeTextLabel();
}

void chatControllerCell::placeTextLabel()
{
    const bool pad = DeviceDetection::isPad();
    const double width = frame().width() - (pad ? 68 : 46);
    const kit::Font font = m_textLabel->font();
    // Short text gets just the height it needs, and long text stops at the line limit. With lines
    // of 18 points and a limit of three, 36 stays 36 while 90 becomes 54.
    const double height = std::min(font.heightOfText(m_textLabel->text(), width), font.lineHeight() * m_textLabel->numberOfLines());
    m_textLabel->setFrame(QRectF(pad ? 67 : 36, m_authorLabel->frame().bottom(), width, height));
}
