/*
 * Keeps observers in registration order and finds them by the id they report at the moment of the
 * search.
 */
#include "basedata/ObserverList.h"

#include "basedata/IObserver.h"

#include <algorithm>

namespace Quorvant {

namespace {
auto ById(int64_t id)
{
    return [id](const IObserver* observer) { return observer->GetID() == id; };
}
} // namespace

IObserver* ObserverList::GetObserverByID(int64_t id) const
{
    auto it = std::find_if(m_observers.begin(), m_observers.end(), ById(id));
    return it == m_observers.end() ? nullptr : *it;
}

void ObserverList::UpdateAllObserver(int event)
{
    // An index stays usable when Update adds or removes observers, whereas a vector iterator could
    // be invalidated.
    for (size_t i = 0; i < m_observers.size(); ++i)
        m_observers[i]->Update(event);
}

void ObserverList::AddObserver(IObserver* observer)
{
    // A null or an id already present is dropped silently.
    if (observer && !GetObserverByID(observer->GetID()))
        m_observers.push_back(observer);
}

void ObserverList::RemoveObserver(int64_t id)
{
    auto it = std::find_if(m_observers.begin(), m_observers.end(), ById(id));
    if (it != m_observers.end())
        m_observers.erase(it);
}

} // namespace Quorvant
