#pragma once
// The observers of a subject in order of registration, as raw pointers: the list never owns
// or deletes them. UI thread only; no lock.
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant {

class IObserver;

class ObserverList {
public:
    // The first observer with the id, or null.
    IObserver* GetObserverByID(int64_t id) const;
    // Calls Update(event) on each observer in list order. The walk goes by index and reads
    // the size before each call: an observer added during the walk is called in it, and when
    // an observer removes itself the next one takes its place and is skipped this time.
    void UpdateAllObserver(int event);

    // Appends the observer unless one with its id is in the list.
    void AddObserver(IObserver* observer);
    // Removes the first observer with the id.
    void RemoveObserver(int64_t id);
    int Count() const { return static_cast<int>(m_observers.size()); }
    IObserver* GetObserver(int index) const { return m_observers.at(static_cast<size_t>(index)); }

private:
    std::vector<IObserver*> m_observers;
};

using ObserverListPtr = boost::shared_ptr<ObserverList>;

} // namespace Quorvant
