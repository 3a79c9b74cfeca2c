#pragma once
// Common base of every loader's delegate. A loader holds its delegate as a
// LoaderDelegate pointer it does not own, and asks whether the delegate
// answers a callback by casting it to that callback's interface; an owner
// that implements only some interfaces is skipped for the others.
class LoaderDelegate {
public:
    virtual ~LoaderDelegate() = default;
};
