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

    // The arrow heads along the cutting path.
    int GetArrowSize() const { return m_arrowSize; }
    void SetArrowSize(int pixels) { m_arrowSize = pixels; }

    static constexpr const char* kGroupName = "SimulateInfo";
    // Calls visit(attributeName, field) for every stored value, in file order.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit)
    {
        visit("FeatureMarkSize", self.m_featureMarkSize);
        visit("MicroJointMarkSize", self.m_microJointMarkSize);
        visit("ArrowSize", self.m_arrowSize);
    }

private:
    int m_featureMarkSize = OptionDefaults::kFeatureMarkSize;
    int m_microJointMarkSize = OptionDefaults::kMicroJointMarkSize;
    int m_arrowSize = OptionDefaults::kArrowSize;
};

} // namespace Quorvant
