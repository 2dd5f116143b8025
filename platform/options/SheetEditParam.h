#pragma once
// The sheet-edit parameters: polygon smoothing, handed to the polygon processor at start-up.
#include "options/OptionDefaults.h"

namespace Quorvant {

class SheetEditParam {
public:
    // Non-zero: polygons are smoothed at the rate below.
    int GetSmoothSwitch() const { return m_smoothSwitch; }
    void SetSmoothSwitch(int on) { m_smoothSwitch = on; }
    double GetSmoothRate() const { return m_smoothRate; }
    void SetSmoothRate(double rate) { m_smoothRate = rate; }

    static constexpr const char* kGroupName = "SheetEditParam";
    // Calls visit(attributeName, field) for every stored value, in file order.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit)
    {
        visit("SmoothSwitch", self.m_smoothSwitch);
        visit("SmoothRate", self.m_smoothRate);
    }

private:
    int m_smoothSwitch = OptionDefaults::kSmoothSwitch;
    double m_smoothRate = OptionDefaults::kSmoothRate;
};

} // namespace Quorvant
