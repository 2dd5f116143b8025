#pragma once
// Keeps an observer registered with the spread bar (when the bar is a subject, as the editor's
// bars are) for the life of this object: a member of the observing action, so it unregisters
// before the action's observer part is gone. A null bar registers nothing.
#include "basedata/ISubject.h"
#include "basedata/ObserverBase.h"
#include "partlayout/editor/ISheetActionBars.h"

namespace Quorvant {

class SpreadBarSubscription {
public:
    SpreadBarSubscription(ISpreadSamePartBar* bar, ObserverBase* observer)
        : m_pSubject(dynamic_cast<ISubject*>(bar)), m_observerID(observer->GetID())
    {
        if (m_pSubject)
            m_pSubject->AddObserver(observer);
    }
    ~SpreadBarSubscription()
    {
        if (m_pSubject)
            m_pSubject->RemoveObserver(m_observerID);
    }
    SpreadBarSubscription(const SpreadBarSubscription&) = delete;
    SpreadBarSubscription& operator=(const SpreadBarSubscription&) = delete;

private:
    ISubject* m_pSubject;
    int64_t m_observerID;
};

} // namespace Quorvant
