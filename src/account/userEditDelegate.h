#pragma once
// Told by a profile editor that its change was accepted and stored.
class userEditDelegate {
public:
    virtual ~userEditDelegate() = default;
    virtual void controllerDidFinishEditing() { }
};
