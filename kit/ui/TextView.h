#pragma once
#include "kit/ui/Font.h"
#include "kit/ui/View.h"

class QPlainTextEdit;

namespace kit {

class TextViewDelegate;

// Several lines of text, editable or not, scrolling inside its frame.
class TextView : public View {
    Q_OBJECT
public:
    explicit TextView(const QRectF &frame = {});

    QString text() const;
    void setText(const QString &text);
    void setFont(const Font &font);
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    TextViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(TextViewDelegate *delegate) { m_delegate = delegate; }
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const;
    // Types text at the cursor as the keyboard does (the delegate is asked).
    void insertText(const QString &text);

protected:
    void layoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit *m_edit { nullptr };
    // The keyboard was asked for and the focus has not arrived yet.
    bool m_focusPending { false };
    QString m_lastText;
    bool m_editable { true };
    bool m_settingText { false };
    TextViewDelegate *m_delegate { nullptr };
};

} // namespace kit
