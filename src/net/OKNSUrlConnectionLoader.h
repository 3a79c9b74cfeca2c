#pragma once
// Base of every network loader: builds the data server's request with the
// common parameters, runs one connection at a time, collects the body of a
// status-200 reply, counts its transfer in the network activity from the
// status-200 reply to the transfer's end, and calls
// connectionFailed() on every failure.
#include "net/NetworkActivity.h"

#include <kit/net/URLConnection.h>
#include <kit/net/URLConnectionDelegate.h>
#include <kit/net/URLRequest.h>

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

class Language;

class OKNSUrlConnectionLoader : public kit::URLConnectionDelegate {
public:
    OKNSUrlConnectionLoader() = default;
    ~OKNSUrlConnectionLoader() override;
    OKNSUrlConnectionLoader(const OKNSUrlConnectionLoader &) = delete;
    OKNSUrlConnectionLoader &operator=(const OKNSUrlConnectionLoader &) = delete;

    // A form POST (or another method) to address, body = task body followed
    // by the common parameters, with the fixed headers, a 60-second time-out
    // and no local cache.
    static kit::URLRequest getRequestWithHeader(const QString &address, const QString &method, const QString &body);
    // "&udid=…&lang=…&pass=…&appversion=…&appname=…", every value percent-encoded.
    static QString getParametersString();
    // Starts, in the background, the keyring read of the password every
    // request carries, so that the first request need not wait for all of it.
    static void prefetchParameters();
    // The `lang` value: the stored choice's code, or the phone's first
    // language for no choice or the phone-language entry; lower case.
    static QString requestLanguage(const Language &stored, const QStringList &phoneLanguages);

    // Starts a connection for request, stopping a running one first (the
    // superseded request reports nothing).
    void makeRequest(const kit::URLRequest &request);
    // Cancels the running connection, if any, and counts the network
    // activity down when this loader's transfer had counted it up.
    void stop();
    bool isLoading() const { return m_connection != nullptr; }

protected:
    // The failure hook: does nothing here.
    virtual void connectionFailed() { }
    // The body received so far; none while no status-200 reply is in progress.
    const std::optional<QByteArray> &responseData() const { return m_responseData; }
    // The body, taken out of the loader (which then holds none), so that it
    // can go as soon as it has been read.
    std::optional<QByteArray> takeResponseData() { return std::exchange(m_responseData, std::nullopt); }

    // The connection's callbacks.
    void didReceiveResponse(kit::URLConnection *connection, int statusCode, qint64 expectedContentLength) override;
    void didReceiveData(kit::URLConnection *connection, const QByteArray &data) override;
    void didFailWithError(kit::URLConnection *connection, int code, const QString &description) override;
    void didFinishLoading(kit::URLConnection *connection) override;
    // The end of a transfer: subclasses that use the body override this, use
    // responseData(), and then call finishLoading() to end the transfer.
    virtual void connectionDidFinishLoading(kit::URLConnection *connection);

    // Ends the transfer of connection: counts down and drops the connection
    // and the buffer. Does nothing when connection is no longer this
    // loader's (a callback started or stopped a request meanwhile).
    void finishLoading(kit::URLConnection *connection);
    // True while the loader still exists; a callback may release the loader
    // that called it, so code after a callback checks this first.
    std::weak_ptr<void> lifeToken() const { return m_life; }

private:
    void dropConnection();

    std::unique_ptr<kit::URLConnection> m_connection;
    std::optional<QByteArray> m_responseData;
    NetworkActivity m_activity;
    std::shared_ptr<int> m_life { std::make_shared<int>(0) };
};
