#pragma once
// Told the outcome of a comment page load. Both callbacks are required.
#include "net/LoaderDelegate.h"

#include <QList>
#include <memory>

class Comment;

class chatLoaderDelegate : public virtual LoaderDelegate {
public:
    // The comments of the page in server order (possibly none).
    virtual void chatDidLoad(const QList<std::shared_ptr<Comment>> &comments) = 0;
    // -1 the server refused the query, 1 transport failure.
    virtual void chatLoadingFail(int code) = 0;
};
