#pragma once
// Runs a function once, on the main loop right after a widget's next paint
// (so after the frame that paint belongs to has been handed to the screen).
#include <QObject>
#include <functional>

class QWidget;

namespace kit {

class AfterNextPaint : public QObject {
    Q_OBJECT
public:
    // The watcher belongs to the widget: it goes when the widget goes, and
    // after running done.
    static void watch(QWidget *widget, std::function<void()> done);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AfterNextPaint(QWidget *widget, std::function<void()> done);

    std::function<void()> m_done;
    bool m_painted { false };
};

} // namespace kit
