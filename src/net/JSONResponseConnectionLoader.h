#pragma once
// Base of every feature loader: parses the reply as JSON and hands a
// dictionary to dataSuccesfullyLoaded(); everything else is a transport
// failure. Also the shared helpers of the feature-loader pattern: composing a
// task body, reading `query` and `auth`, building the records of a list.
#include "net/LoaderDelegate.h"
#include "net/OKNSUrlConnectionLoader.h"

#include <QList>
#include <QPair>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

class JSONResponseConnectionLoader : public OKNSUrlConnectionLoader {
public:
    using Parameters = QList<QPair<QString, QString>>;

    // initWithDelegate:
    explicit JSONResponseConnectionLoader(LoaderDelegate *delegate) : m_delegate(delegate) { }
    ~JSONResponseConnectionLoader() override;

    LoaderDelegate *delegate() const { return m_delegate; }
    void setDelegate(LoaderDelegate *delegate) { m_delegate = delegate; }

    // Shows the alert pair of a failure code (0, -1, -2; the connection
    // failure for every other code).
    static void showError(int code);

    // "&task=<task>&<key>=<value>…", every value percent-encoded.
    static QString taskBody(const QString &task, const Parameters &parameters = {});
    // A number or a numeric text; missing or anything else counts as 0.
    static int integerValue(const QVariantMap &reply, const QString &key);

    // One record per element of a reply list, in reply order. An element
    // that is not an object, or that builds no record (the null club), is
    // skipped and the elements after it are still built.
    template <class Record, class Build>
    static QList<std::shared_ptr<Record>> buildRecords(const QVariant &list, Build build)
    {
        QList<std::shared_ptr<Record>> records;
        const QVariantList elements = list.toList();
        for (const QVariant &element : elements) {
            if (element.typeId() != QMetaType::QVariantMap)
                continue;
            if (std::shared_ptr<Record> record = build(element))
                records.append(std::move(record));
        }
        return records;
    }

protected:
    // Sends a data-server task: a POST of the body to DATA_SERVER_URL.
    void loadTask(const QString &body);

    // Called with the parsed reply object. Feature loaders override both.
    virtual void dataSuccesfullyLoaded(const QVariantMap &reply);
    void connectionFailed() override;

    void connectionDidFinishLoading(kit::URLConnection *connection) override;

    // The delegate when it answers the callbacks of interface D, else none.
    template <class D>
    D *delegateAs() const
    {
        return dynamic_cast<D *>(m_delegate);
    }

private:
    LoaderDelegate *m_delegate { nullptr };
};
