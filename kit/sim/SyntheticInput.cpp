/*
 * Builds Qt mouse and key events by hand and delivers them with QApplication::sendEvent, so each
 * one has been handled before the call returns. A tap looks up its target once and sends both
 * halves there. Typed text goes to a widget the caller supplies, such as the one the
 * first-responder search finds. No state is kept between calls.
 */
#include "kit/sim/SyntheticInput.h"

#include "kit/ui/TextField.h"
#include "kit/ui/TextView.h"
#include "kit/ui/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kit {

QWidget *SyntheticInput::targetAt(Window *window, const QPointF &windowPoint)
{
    QWidget *target = window->childAt(windowPoint.toPoint());
    return target ? target : window;
}

void SyntheticInput::sendMouse(Window *window, QWidget *target, QEvent::Type type, const QPointF &windowPoint,
                               Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF local = target->mapFrom(window, windowPoint);
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void SyntheticInput::tap(Window *window, const QPointF &windowPoint)
{
    QWidget *target = targetAt(window, windowPoint);
    sendMouse(window, target, QEvent::MouseButtonPress, windowPoint, Qt::LeftButton, Qt::LeftButton);
    // The buttons argument is the state after the event, hence NoButton here.
    sendMouse(window, target, QEvent::MouseButtonRelease, windowPoint, Qt::LeftButton, Qt::NoButton);
}

QWidget *SyntheticInput::firstResponder(Window *window)
{
    for (TextField *field : window->findChildren<TextField *>()) {
        // Focus may sit on an inner widget, which is then the one to receive keys.
        if (field->isFirstResponder())
            return field->focusWidget() ? field->focusWidget() : field;
    }
    for (TextView *view : window->findChildren<TextView *>()) {
        if (view->isFirstResponder())
            return view->focusWidget() ? view->focusWidget() : view;
    }
    return nullptr;
}

void SyntheticInput::typeText(QWidget *editor, const QString &text)
{
    // "a\n" sends four events: press and release with key 0 and text "a", then both for Return
    // with "\r".
    for (const QChar ch : text) {
        const bool enter = ch == QLatin1Char('\n');
        const int key = enter ? int(Qt::Key_Return) : 0;
        const QString chars = enter ? QStringLiteral("\r") : QString(ch);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, chars);
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, chars);
        QApplication::sendEvent(editor, &release);
    }
}

} // namespace kit
