#pragma once
// Changes one field of a comment on a club's board for a match
// (`updateComment`); the message screen sends complaints with it.
#include "net/JSONResponseConnectionLoader.h"

class updateMessageLoader : public JSONResponseConnectionLoader {
public:
    // The delegate should answer updateMessageLoaderDelegate; it is not owned.
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    // updateMessage:match:team:field:value:
    void updateMessage(const QString &comment_id, const QString &match_id, const QString &team_id, const QString &field, const QString &value);

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
