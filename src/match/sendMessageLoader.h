#pragma once
// Posts a comment to a club's board for a match (`addComment`), or a reply
// to one comment of it.
#include "net/JSONResponseConnectionLoader.h"

class sendMessageLoader : public JSONResponseConnectionLoader {
public:
    // The delegate should answer sendMessageLoaderDelegate; it is not owned.
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    // sendMessage:match:team:
    void sendMessage(const QString &text, const QString &match_id, const QString &team_id);
    // sendMessage:match:team:recepient: answers the comment `recepient`.
    void sendMessage(const QString &text, const QString &match_id, const QString &team_id, const QString &recepient);

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
