#pragma once
// The running app's control line: a local socket only this user can reach,
// through which a second start of the executable (`--send-push`, `--tap`,
// `--save-screenshot` …) hands a command to the running app and waits for
// its answer.
#include <QLocalServer>
#include <QObject>
#include <QVariantMap>
#include <functional>

namespace kit {

class ControlSocket : public QObject {
    Q_OBJECT
public:
    // Runs on the main thread for each command; an empty text means done,
    // anything else is the error sent back.
    using Handler = std::function<QString(const QVariantMap &command)>;
    // For commands that finish later: the handler calls reply once, with an
    // empty text when done or the error otherwise.
    using Reply = std::function<void(const QString &answer)>;
    using DeferredHandler = std::function<void(const QVariantMap &command, const Reply &reply)>;
    static constexpr qint64 MaximumCommandSize = 64 * 1024;
    // How long a client looks for a socket that is not there yet.
    static constexpr int StartupWaitMs = 3000;

    explicit ControlSocket(QObject *parent = nullptr);
    ~ControlSocket() override;

    // The socket's name: the application's name and the user's id, or the
    // name in KIT_CONTROL_SOCKET (for running several apps side by side).
    static QString serverName();
    // False when another instance already listens, or the name cannot be taken.
    bool listen(Handler handler);
    bool listen(DeferredHandler handler);
    bool isListening() const { return m_server.isListening(); }

    // The client's side: sends one command and waits for its answer (for a
    // socket that is not there yet, StartupWaitMs at most). Blocks, so it is
    // for the command-line client (or a worker thread), never the running
    // app's main loop.
    static bool send(const QVariantMap &command, QString *answer = nullptr, int timeoutMs = 5000);

private:
    void onConnection();

    QLocalServer m_server;
    DeferredHandler m_handler;
};

} // namespace kit
