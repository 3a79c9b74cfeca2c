#pragma once
// Turns SIGTERM, SIGINT and SIGHUP into a normal quit: the handler only
// writes a byte into a pipe, and the main loop, woken by it, calls
// QCoreApplication::quit(), so everything a quit does (screens, web pages
// and players going first, preferences written) runs as when the window
// closes. While it exists the default action of those signals is replaced.
#include <QObject>

#include <memory>

class QSocketNotifier;

namespace kit {

class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    // The signal that asked for the quit, 0 until one came.
    int received() const { return m_received; }

Q_SIGNALS:
    void quitRequested(int signal);

private:
    void onReadable();

    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_received { 0 };
};

} // namespace kit
