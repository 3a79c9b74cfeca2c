// kaldo-server: the sample data server on 127.0.0.1.
//   kaldo-server [--port N] [--data DIR] [--now ISO8601] [--base-url URL]
#include "KaldoServer.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <csignal>
#include <sys/resource.h>

int main(int argc, char **argv)
{
    // Pictures are drawn with fonts, which need a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kaldo-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The sample data server of the league app."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (default 8723)."), QStringLiteral("N"), QStringLiteral("8723"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Folder of the season's JSON files."), QStringLiteral("DIR"),
                                  QStringLiteral(KALDO_SERVER_DATA_DIR));
    const QCommandLineOption now(QStringLiteral("now"), QStringLiteral("Fix the server's clock at this time (ISO 8601)."), QStringLiteral("ISO8601"));
    const QCommandLineOption baseUrl(QStringLiteral("base-url"), QStringLiteral("Start of the media addresses in replies."), QStringLiteral("URL"));
    parser.addOptions({port, data, now, baseUrl});
    parser.process(app);

    KaldoServer::Options options;
    bool ok = false;
    options.port = parser.value(port).toUShort(&ok);
    if (!ok) {
        qCritical("kaldo-server: --port needs a number from 0 to 65535");
        return 2;
    }
    options.dataDir = parser.value(data);
    options.publicBaseUrl = parser.value(baseUrl);
    options.logRequests = true;
    // A long run keeps no record of requests; the connection cap and read
    // time-out bound what slow or many clients can hold.
    options.recordRequests = false;
    options.maxConnections = 512;
    options.readTimeoutMs = 15000;
    // The HTTP layer's refusals and the library's own complaints.
    QLoggingCategory::setFilterRules(QStringLiteral("kaldo.http.info=true"));
    if (parser.isSet(now)) {
        const QDateTime when = QDateTime::fromString(parser.value(now), Qt::ISODate);
        if (!when.isValid()) {
            qCritical("kaldo-server: --now needs an ISO 8601 time such as 2026-12-19T15:00:00Z");
            return 2;
        }
        options.nowSecs = when.toSecsSinceEpoch();
    }

    // As many connections as the system lets this process have.
    rlimit descriptors {};
    if (getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur < descriptors.rlim_max) {
        descriptors.rlim_cur = descriptors.rlim_max;
        setrlimit(RLIMIT_NOFILE, &descriptors);
    }

    KaldoServer server(options);
    if (!server.start()) {
        qCritical("kaldo-server: %s", qPrintable(server.errorString()));
        return 1;
    }
    qInfo("kaldo-server: serving %s on %s", qPrintable(options.dataDir), qPrintable(server.dataUrl()));

    for (const int signal : {SIGINT, SIGTERM})
        std::signal(signal, [](int) { QCoreApplication::quit(); });
    return app.exec();
}
