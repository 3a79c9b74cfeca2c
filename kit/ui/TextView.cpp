/*
 * Wraps a QPlainTextEdit and reports edits to a delegate, which may refuse them. A textChanged
 * signal is turned into one edit against m_lastText, then undone or accepted. m_settingText marks
 * the stretches where the class replaces the whole text itself, so that the signals raised there
 * are ignored.
 */
#include "kit/ui/TextView.h"

#include "kit/ui/TextChange.h"
#include "kit/ui/TextViewDelegate.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace kit {

TextView::TextView(const QRectF &frame) : View(frame)
{
    setBackgroundColor(Color::whiteColor());
    m_edit = new QPlainTextEdit(this);
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setFont(Font::systemFont(17).toQFont());
    m_edit->installEventFilter(this);
    m_edit->show();
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        if (m_settingText)
            return;
        const QString now = m_edit->toPlainText();
        const TextChange change = TextChange::between(m_lastText, now);
        if (m_delegate && !m_delegate->shouldChangeTextInRange(this, change.start, change.length, change.replacement)) {
            // setPlainText() emits textChanged too, so without the flag the undo would be handled
            // as another edit. It also resets the cursor, hence the move back to where the edit
            // began.
            m_settingText = true;
            m_edit->setPlainText(m_lastText);
            QTextCursor cursor = m_edit->textCursor();
            cursor.setPosition(std::min(change.start, int(m_lastText.size())));
            m_edit->setTextCursor(cursor);
            m_settingText = false;
            return;
        }
        m_lastText = now;
        if (m_delegate)
            m_delegate->textViewDidChange(this);
    });
    layoutSubviews();
}

QString TextView::text() const { return m_edit->toPlainText(); }

void TextView::setText(const QString &text)
{
    m_settingText = true;
    m_edit->setPlainText(text);
    m_edit->moveCursor(QTextCursor::End);
    // Keeps the next edit from being compared with the old text.
    m_lastText = text;
    m_settingText = false;
}

void TextView::setFont(const Font &font) { m_edit->setFont(font.toQFont()); }

void TextView::setEditable(bool editable)
{
    m_editable = editable;
    m_edit->setReadOnly(!editable);
}

bool TextView::becomeFirstResponder()
{
    // Set first, because a FocusIn event during setFocus() clears it.
    m_focusPending = true;
    m_edit->setFocus(Qt::OtherFocusReason);
    setFocusProxy(m_edit);
    return true;
}

bool TextView::resignFirstResponder()
{
    m_focusPending = false;
    m_edit->clearFocus();
    return true;
}

bool TextView::isFirstResponder() const { return m_edit->hasFocus() || focusProxy() == m_edit; }

void TextView::insertText(const QString &text)
{
    // A read-only QPlainTextEdit still accepts insertPlainText(), so the check is made here. The
    // insertion raises textChanged, so the delegate can refuse it like typed text.
    if (m_editable)
        m_edit->insertPlainText(text);
}

bool TextView::eventFilter(QObject *watched, QEvent *event)
{
    // Focus given before the view was in a window is dropped when the view
    // is put into one: the view takes it once it is shown.
    if (watched == m_edit && event->type() == QEvent::FocusIn)
        m_focusPending = false;
    if (watched == m_edit && event->type() == QEvent::Show && m_focusPending)
        m_edit->setFocus(Qt::OtherFocusReason);
    return View::eventFilter(watched, event);
}

void TextView::layoutSubviews()
{
    if (m_edit)
        m_edit->setGeometry(rect());
}

} // namespace kit
