// A label draws a text that stays on one line without laying it out, and a
// text that may break with a full layout. A trailing tab sends the same text
// through the full layout (a tab may end a line) and is trimmed away before
// drawing, so the two pictures must be the same pixel for pixel.
#include "kit/ui/Font.h"
#include "kit/ui/Label.h"
#include "support/UIDriver.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace kit;

namespace {

struct LabelCase {
    const char *name;
    QString text;
    int lines;
    double width;
    TextAlignment alignment;
};

void PrintTo(const LabelCase &c, std::ostream *os)
{
    *os << c.name;
}

QImage drawn(const LabelCase &c, const QString &text)
{
    Label label(QRectF(0, 0, c.width, 60));
    label.setFont(Font::boldSystemFont(15));
    label.setNumberOfLines(c.lines);
    label.setTextAlignment(c.alignment);
    label.setShadowColor(Color::grayColor());
    label.setShadowOffset(QPointF(0, 1));
    label.setText(text);
    return label.grab().toImage();
}

class LabelDrawing : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelDrawing, DrawsAsTheFullLayoutDoes)
{
    const LabelCase &c = GetParam();
    const QImage once = drawn(c, c.text);
    const QImage laidOut = drawn(c, c.text + QLatin1Char('\t'));
    ASSERT_FALSE(once.isNull());
    // Something was drawn: the picture is not one colour.
    bool inked = false;
    for (int y = 0; y < once.height() && !inked; ++y)
        for (int x = 0; x < once.width() && !inked; ++x)
            inked = once.pixel(x, y) != once.pixel(0, 0);
    EXPECT_TRUE(inked);
    EXPECT_EQ(once, laidOut);
}

INSTANTIATE_TEST_SUITE_P(Texts, LabelDrawing,
    ::testing::Values(
        LabelCase { "OneLineThatFits", QStringLiteral("Greyholt Albion"), 1, 200, TextAlignment::Left },
        LabelCase { "OneLineCentred", QStringLiteral("41"), 1, 60, TextAlignment::Center },
        LabelCase { "OneLineRight", QStringLiteral("+11"), 1, 60, TextAlignment::Right },
        LabelCase { "OneLineElided", QStringLiteral("Greyholt Albion against Fenmoor Rovers"), 1, 120, TextAlignment::Left },
        LabelCase { "LeadingSpacesTrimmed", QStringLiteral("   Slate Hill"), 1, 200, TextAlignment::Center },
        LabelCase { "WrappingTextThatFits", QStringLiteral("Slate Hill"), 0, 200, TextAlignment::Left },
        LabelCase { "WrappingTextOnTwoLines", QStringLiteral("Greyholt Albion against Fenmoor"), 2, 150, TextAlignment::Left },
        LabelCase { "WrappingTextCutAtItsLines", QStringLiteral("one two three four five six seven eight nine ten"), 2, 90, TextAlignment::Center }),
    [](const ::testing::TestParamInfo<LabelCase> &info) { return std::string(info.param.name); });

} // namespace
