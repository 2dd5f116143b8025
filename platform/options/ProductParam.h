#pragma once
// The product parameters: the product's length unit, the switch that shows every expert
// library item in the configuration chooser, and the resolution of report templates.
#include "options/OptionDefaults.h"

namespace Quorvant {

class ProductParam {
public:
    // 0 inch, 1 millimetre (OptionDefaults::kUnitInch, kUnitMillimetre).
    int GetLengthUnit() const { return m_lengthUnit; }
    void SetLengthUnit(int unit) { m_lengthUnit = unit; }
    // Non-zero: the chooser lists the reserved machine's item and hidden machines too.
    int IsShowAllLibItem() const { return m_showAllLibItem; }
    void SetShowAllLibItem(int showAll) { m_showAllLibItem = showAll; }

    // The pixels per inch of report templates, handed to UnitHelper at start-up.
    int GetReportResolution() const { return m_reportResolution; }
    void SetReportResolution(int resolution) { m_reportResolution = resolution; }

    static constexpr const char* kGroupName = "ProductParam";
    // Calls visit(attributeName, field) for every stored value, in file order.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit)
    {
        visit("LengthUnit", self.m_lengthUnit);
        visit("ShowAllLibItem", self.m_showAllLibItem);
        visit("ReportResolution", self.m_reportResolution);
    }

private:
    int m_lengthUnit = OptionDefaults::kLengthUnit;
    int m_showAllLibItem = OptionDefaults::kShowAllLibItem;
    int m_reportResolution = OptionDefaults::kReportResolution;
};

} // namespace Quorvant
