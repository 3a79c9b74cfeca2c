#pragma once
// Loads one page of a club's comment board for a match (`getComment`): at
// most `count` comments older than the comment named by the offset, newest
// first; an empty offset asks for the newest page.
#include "net/JSONResponseConnectionLoader.h"

class chatLoader : public JSONResponseConnectionLoader {
public:
    // The delegate should answer chatLoaderDelegate; it is not owned.
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    // loadChat:match:count:comment_id:
    void loadChat(const QString &team_id, const QString &match_id, int count, const QString &comment_id);

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
