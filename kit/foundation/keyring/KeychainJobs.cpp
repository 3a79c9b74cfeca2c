/*
 * Turns one request into a QtKeychain job and reduces its outcome to done, not found or failed.
 * The job is a child of the context object, which also receives the completion, so destroying the
 * context drops both.
 */
#include "KeychainJobs.h"

#include <qt6keychain/keychain.h>

namespace kit {

void KeychainJobs::start(Kind kind, const QString &service, const QString &key, const QString &value, QObject *context,
    Finished finished)
{
    QKeychain::Job *job = nullptr;
    switch (kind) {
    case Kind::Read:
        job = new QKeychain::ReadPasswordJob(service, context);
        break;
    case Kind::Write: {
        auto *write = new QKeychain::WritePasswordJob(service, context);
        write->setTextData(value);
        job = write;
        break;
    }
    case Kind::Delete:
        job = new QKeychain::DeletePasswordJob(service, context);
        break;
    }
    // The job deletes itself after finishing, so no pointer to it is kept.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    const bool isRead = kind == Kind::Read;
    // Connected before start() so that the completion cannot be missed.
    QObject::connect(job, &QKeychain::Job::finished, context, [finished = std::move(finished), isRead](QKeychain::Job *done) {
        const QKeychain::Error error = done->error();
        const Result result = error == QKeychain::NoError ? Result::Done
            : error == QKeychain::EntryNotFound           ? Result::EntryNotFound
                                                          : Result::Failed;
        // Only a read job may be cast this way, so isRead is tested first.
        const QString secret = isRead && result == Result::Done ? static_cast<QKeychain::ReadPasswordJob *>(done)->textData() : QString();
        finished(result, done->errorString(), secret);
    });
    job->start();
}

} // namespace kit
