#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// A loopback HTTP server on the test's own event loop that can hold a
// download half-way: a held file gets its headers and the first part of its
// body, and the rest only when the test releases it. This is how the tests
// look at a download while it runs.
class TrickleServer : public QObject
{
    Q_OBJECT
public:
    struct File {
        QByteArray body;
        bool announceLength { true };
        int status { 200 };
        bool held { false };
        int firstPart { 64 * 1024 };
    };

    TrickleServer();
    void serve(const QString &path, const File &file) { m_files.insert(path, file); }
    QString url(const QString &path) const;
    int requestCount(const QString &path) const { return int(m_requests.count(path)); }
    // Sends the rest of every held reply of the path and closes it.
    void release(const QString &path);

private:
    struct Pending {
        QPointer<QTcpSocket> socket;
        QString path;
        QByteArray rest;
    };
    void onConnection();
    void onRequest(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QString, File> m_files;
    QList<QString> m_requests;
    QList<Pending> m_held;
};
