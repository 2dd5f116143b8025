#pragma once
// An observer of subjects (panes and bars that follow data objects). It is identified by its
// IData id and called with an event code that the subject's subsystem defines.
#include "basedata/IData.h"

namespace Quorvant {

class IObserver : public virtual IData {
public:
    ~IObserver() override = default;
    virtual void Update(int event) = 0;

protected:
    IObserver() = default;
    IObserver(const IObserver&) = default;
    IObserver& operator=(const IObserver&) { return *this; }
};

} // namespace Quorvant
