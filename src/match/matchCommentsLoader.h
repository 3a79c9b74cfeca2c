/*
 * Ties a request for one match's commentary to a delegate that receives either the list of
 * comments or a failure code.
 */
#pragma once
// Loads the text commentary of one match (task "getLiveScoreText").
#include "match/matchCommentsEvent.h"
#include "net/JSONResponseConnectionLoader.h"

#include <QList>
#include <memory>

class matchCommentsLoaderDelegate : public virtual LoaderDelegate {
public:
    // The list may be empty when the match has no comments, which is still a success and not a
    // failure.
    virtual void matchCommentsDidLoad(const QList<std::shared_ptr<matchCommentsEvent>> &comments) = 0;
    // -1 the server refused, 1 transport failure.
    virtual void matchCommentsLoadingFail(int code) = 0;
};

class matchCommentsLoader : public JSONResponseConnectionLoader {
public:
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    void loadmatchComments(const QString &matchId);

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
