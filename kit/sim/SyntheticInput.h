#pragma once
// Touches and typing made up as the window system would deliver them: mouse
// presses, moves and releases at points of the window (device points of the
// current orientation), and key events carrying text. The control socket's
// scripted commands and the tests' UI driver both go through it.
#include <QEvent>
#include <QPointF>
#include <QString>

class QWidget;

namespace kit {

class Window;

class SyntheticInput {
public:
    // The widget a touch at a window point lands on (the window itself
    // where nothing else is).
    static QWidget *targetAt(Window *window, const QPointF &windowPoint);
    // One mouse event for target at a window point, mapped into target as
    // it lies now (content may have moved since the press).
    static void sendMouse(Window *window, QWidget *target, QEvent::Type type, const QPointF &windowPoint,
                          Qt::MouseButton button, Qt::MouseButtons buttons);
    // A press and release at a window point.
    static void tap(Window *window, const QPointF &windowPoint);
    // The editor of the text field or text view that is first responder.
    static QWidget *firstResponder(Window *window);
    // Key events carrying each character, as an input method delivers any
    // character; a line break is the Return key.
    static void typeText(QWidget *editor, const QString &text);
};

} // namespace kit
