#pragma once
// Test support: an observer that keeps every event it is sent, in order.
#include "basedata/IObserver.h"
#include "basedata/QvData.h"

#include <vector>

namespace Quorvant::Testing {

class CountingObserver : public QvData, public IObserver {
public:
    void Update(int event) override { events.push_back(event); }
    std::vector<int> events;
};

} // namespace Quorvant::Testing
