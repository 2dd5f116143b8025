#pragma once
// The base of subjects. Copies share one observer list with their source, so an observer
// registered on either is notified by both; the destructor only gives up its share.
#include "basedata/ISubject.h"
#include "basedata/ObserverList.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

class SubjectBase : public virtual ISubject {
public:
    // The list and its count in one allocation: every pattern, loop and list is a subject.
    SubjectBase() : m_observers(boost::make_shared<ObserverList>()) {}
    SubjectBase(const SubjectBase&) = default;
    SubjectBase& operator=(const SubjectBase&) = default;
    ~SubjectBase() override = default;

    void AddObserver(IObserver* observer) override { m_observers->AddObserver(observer); }
    void RemoveObserver(int64_t observerId) override { m_observers->RemoveObserver(observerId); }
    void NotifyAllObserver(int event) override { m_observers->UpdateAllObserver(event); }

    const ObserverListPtr& GetObserverList() const { return m_observers; }

private:
    ObserverListPtr m_observers;
};

} // namespace Quorvant
