#pragma once

// Told by a picture view that it has nothing to show.
class photoDelegate
{
public:
    virtual ~photoDelegate() = default;
    virtual void imageLoadingDidFail() = 0;
};
