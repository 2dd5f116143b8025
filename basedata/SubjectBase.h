#pragma once
// The base of subjects. Copies share one observer list with their source, so an observer
// registered on either is notified by both; the destructor only gives up its share.
//
// Every pattern, loop and list is a subject, and most are never observed: the list is made
// when an observer is first added or the list first asked for, or when the subject is copied
// (the source making it then, so that both share it). Making it is atomic, so two threads
// copying one subject share one list.
#include "basedata/ISubject.h"
#include "basedata/ObserverList.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace Quorvant {

class SubjectBase : public virtual ISubject {
public:
    SubjectBase() = default;
    SubjectBase(const SubjectBase& other) : m_observers(other.Shared()) {}
    SubjectBase& operator=(const SubjectBase& other)
    {
        ObserverListPtr const list = other.Shared();
        boost::atomic_store(&m_observers, list);
        return *this;
    }
    ~SubjectBase() override = default;

    void AddObserver(IObserver* observer) override { Shared()->AddObserver(observer); }
    void RemoveObserver(int64_t observerId) override
    {
        if (ObserverListPtr const list = boost::atomic_load(&m_observers))
            list->RemoveObserver(observerId);
    }
    void NotifyAllObserver(int event) override
    {
        if (ObserverListPtr const list = boost::atomic_load(&m_observers))
            list->UpdateAllObserver(event);
    }

    ObserverListPtr GetObserverList() const { return Shared(); }

private:
    // The list, made now if there is none yet.
    ObserverListPtr Shared() const
    {
        ObserverListPtr list = boost::atomic_load(&m_observers);
        if (!list) {
            // The list and its count in one allocation; a list another thread set first wins.
            ObserverListPtr const made = boost::make_shared<ObserverList>();
            list = boost::atomic_compare_exchange(&m_observers, &list, made) ? made : list;
        }
        return list;
    }

    mutable ObserverListPtr m_observers; // empty until needed, see above
};

} // namespace Quorvant
