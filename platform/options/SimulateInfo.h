#pragma once
// The simulation options: the sizes, in pixels, of the marks drawn over the loops (the
// cut-direction arrow and the end-cut point, the micro-joints). Drawers convert them to
// world units at every drawing, so a mark keeps its size on screen at every zoom.
#include "options/OptionDefaults.h"

namespace Quorvant {

class SimulateInfo {
public:
    // The cut-direction arrow's length; the end-cut point's radius is a third of it.
    int GetFeatureMarkSize() const { return m_featureMarkSize; }
    void SetFeatureMarkSize(int pixels) { m_featureMarkSize = pixels; }
    // The size handed to the micro-joint geometry.
    int GetMicroJointMarkSize() const { return m_microJointMarkSize; }
    void SetMicroJointMarkSize(int pixels) { m_microJointMarkSize = pixels; }

    static constexpr const char* kGroupName = "SimulateInfo";
    // Calls visit(attributeName, field) for every stored value, in file order.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit)
    {
        visit("FeatureMarkSize", self.m_featureMarkSize);
        visit("MicroJointMarkSize", self.m_microJointMarkSize);
    }

private:
    int m_featureMarkSize = OptionDefaults::kFeatureMarkSize;
    int m_microJointMarkSize = OptionDefaults::kMicroJointMarkSize;
};

} // namespace Quorvant
