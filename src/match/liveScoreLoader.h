#pragma once
// Loads the live events of one match (task "getLiveScore").
#include "match/liveScoreEvent.h"
#include "net/JSONResponseConnectionLoader.h"

#include <QList>
#include <memory>

class liveScoreLoaderDelegate : public virtual LoaderDelegate {
public:
    virtual void liveScoreDidLoad(const QList<std::shared_ptr<liveScoreEvent>> &events) = 0;
    // -1 the server refused, 1 transport failure.
    virtual void liveScoreLoadingFail(int code) = 0;
};

class liveScoreLoader : public JSONResponseConnectionLoader {
public:
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    void loadliveScore(const QString &matchId);

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
