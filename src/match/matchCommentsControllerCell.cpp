/*
 * Lays out a row as two labels over a grey strip, the strip lying behind the minute. The
 * constructor makes the views without frames, setCellContent fills in the texts and asks for a new
 * layout, and layoutSubviews places everything from minuteWidth() and the measured text.
 */
#include "match/matchCommentsControllerCell.h"

#include "match/matchCommentsEvent.h"
#include "ui/DeviceDetection.h"

#include <kit/ui/Font.h>

double matchCommentsControllerCell::minuteWidth()
{
    return DeviceDetection::isPad() ? 120 : 70;
}

kit::Font matchCommentsControllerCell::textFont()
{
    return kit::Font::systemFont(DeviceDetection::isPad() ? 18 : 15);
}

matchCommentsControllerCell::matchCommentsControllerCell(const QString &reuseIdentifier)
    : kit::TableViewCell(Style::Default, reuseIdentifier)
{
    m_minuteLabel = new kit::Label;
    m_minuteLabel->setFont(kit::Font::boldSystemFont(DeviceDetection::isPad() ? 18 : 15));
    m_minuteLabel->setTextAlignment(kit::TextAlignment::Center);
    m_minuteLabel->setBackgroundColor(kit::Color::clear());
    contentView()->addSubview(m_minuteLabel);

    m_textLabel = new kit::Label;
    m_textLabel->setFont(textFont());
    // Zero sets no limit on the lines, so a long comment can fill the height measured for its row.
    m_textLabel->setNumberOfLines(0);
    m_textLabel->setBackgroundColor(kit::Color::clear());
    contentView()->addSubview(m_textLabel);

    m_separator = new kit::View;
    m_separator->setBackgroundColor(kit::Color::rgb(240, 240, 240));
    // Index 0 puts the strip under both labels, whose clear backgrounds let it show through.
    contentView()->insertSubviewAtIndex(m_separator, 0);
}

void matchCommentsControllerCell::makeSeparator()
{
    m_separator->setFrame(QRectF(0, 0, m_minuteLabel->frame().width(), frame().height()));
    contentView()->sendSubviewToBack(m_separator);
}

void matchCommentsControllerCell::setCellContent(const matchCommentsEvent &event)
{
    m_textLabel->setText(QString());
    makeSeparator();
    m_minuteLabel->setText(event.minutes);
    m_textLabel->setText(event.comentary);
    // The text label's height depends on the text, so a reused cell has to be laid out again.
    setNeedsLayout();
}

void matchCommentsControllerCell::layoutSubviews()
{
    kit::TableViewCell::layoutSubviews();
    const double minute = minuteWidth();
    m_minuteLabel->setFrame(QRectF(0, 0, minute, m_minuteLabel->font().lineHeight()));
    // With a content width of 320 on the phone, the text starts at 70 and is 250 wide.
    const double width = contentView()->frame().width() - minute;
    m_textLabel->setFrame(QRectF(minute, 0, width, m_textLabel->font().heightOfText(m_textLabel->text(), width)));
    m_separator->setFrame(QRectF(0, 0, minute, frame().height()));
}
