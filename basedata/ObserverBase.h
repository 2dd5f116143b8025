#pragma once
// The base of concrete observers: a QvData (its id identifies the observer) that is an
// IObserver; concrete classes implement Update. An observer removes itself from its subjects
// (RemoveObserver with its own id) before it is destroyed: the subjects keep raw pointers.
#include "basedata/IObserver.h"
#include "basedata/QvData.h"

namespace Quorvant {

class ObserverBase : public QvData, public virtual IObserver {
public:
    ObserverBase() = default;
    ObserverBase(const ObserverBase&) = default;
    ObserverBase& operator=(const ObserverBase&) = default;
    ~ObserverBase() override = default;
};

} // namespace Quorvant
