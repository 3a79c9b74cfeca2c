#pragma once
#include "kit/ui/Font.h"
#include "kit/ui/View.h"

namespace kit {

enum class TextAlignment { Left, Center, Right };

// A text drawn in a font and colour, wrapped to numberOfLines lines (0 is
// any number) and vertically centred, as the platform's labels are. Labels
// start with a white background; screens make them clear.
class Label : public View {
    Q_OBJECT
public:
    explicit Label(const QRectF &frame = {});

    QString text() const { return m_text; }
    void setText(const QString &text);
    Font font() const { return m_font; }
    void setFont(const Font &font);
    Color textColor() const { return m_textColor; }
    void setTextColor(const Color &color);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    Color shadowColor() const { return m_shadowColor; }
    void setShadowColor(const Color &color);
    QPointF shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(const QPointF &offset);
    Color highlightedTextColor() const { return m_highlightedTextColor; }
    void setHighlightedTextColor(const Color &color) { m_highlightedTextColor = color; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    // Fits the frame's size to the text on one line (or wrapped at the
    // current width when several lines are allowed).
    void sizeToFit();

protected:
    void drawRect(QPainter &painter) override;

private:
    QString m_text;
    Font m_font { Font::systemFont(17) };
    Color m_textColor { Color::blackColor() };
    Color m_highlightedTextColor { Color::whiteColor() };
    TextAlignment m_alignment { TextAlignment::Left };
    int m_numberOfLines { 1 };
    Color m_shadowColor { Color::clear() };
    QPointF m_shadowOffset { 0, -1 };
    bool m_highlighted { false };
};

} // namespace kit
