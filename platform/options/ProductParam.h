#pragma once
// The product parameters: the product's length unit and the switch that shows every expert
// library item in the configuration chooser.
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

    static constexpr const char* kGroupName = "ProductParam";
    // Calls visit(attributeName, field) for every stored value, in file order.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit)
    {
        visit("LengthUnit", self.m_lengthUnit);
        visit("ShowAllLibItem", self.m_showAllLibItem);
    }

private:
    int m_lengthUnit = OptionDefaults::kLengthUnit;
    int m_showAllLibItem = OptionDefaults::kShowAllLibItem;
};

} // namespace Quorvant
