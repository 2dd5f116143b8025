#pragma once
// Something observers follow: it keeps a list of observers and calls each with an event code
// when it changes. Not a data object itself.
#include <cstdint>

namespace Quorvant {

class IObserver;

class ISubject {
public:
    virtual ~ISubject() = default;
    // Registers the observer unless one with the same id is registered already.
    virtual void AddObserver(IObserver* observer) = 0;
    // Removes the first observer with the id; an unknown id changes nothing.
    virtual void RemoveObserver(int64_t observerId) = 0;
    virtual void NotifyAllObserver(int event) = 0;

protected:
    ISubject() = default;
    ISubject(const ISubject&) = default;
    ISubject& operator=(const ISubject&) = default;
};

} // namespace Quorvant
