#pragma once
// The display parameters: the colours with which the editors draw patterns and loops, as
// COLORREF values (0x00BBGGRR), the over-travel limits of sheets and the font of part
// numbers. Drawers read them at every drawing; nothing caches them.
#include "options/OptionDefaults.h"
#include "options/OwnedCopy.h"
#include "utility/FontParam.h"

namespace Quorvant {

class DisplayParam {
public:
    // Patterns and loops in their normal state; rubber-band previews and cursors.
    COLORREF GetPatColor() const { return m_patColor; }
    void SetPatColor(COLORREF color) { m_patColor = color; }
    // The pattern or loop under the cursor; the grip point.
    COLORREF GetActivePatColor() const { return m_activePatColor; }
    void SetActivePatColor(COLORREF color) { m_activePatColor = color; }
    // Selected patterns and loops.
    COLORREF GetSelectPatColor() const { return m_selectPatColor; }
    void SetSelectPatColor(COLORREF color) { m_selectPatColor = color; }
    // Control points of selected patterns; snap marks.
    COLORREF GetCtrlPtColor() const { return m_ctrlPtColor; }
    void SetCtrlPtColor(COLORREF color) { m_ctrlPtColor = color; }
    // Loops whose tool is switched off.
    COLORREF GetDisabledToolColor() const { return m_disabledToolColor; }
    void SetDisabledToolColor(COLORREF color) { m_disabledToolColor = color; }

    // Non-zero: sheets show the machine's over-travel limits.
    int GetOverTravelSwitch() const { return m_overTravelSwitch; }
    void SetOverTravelSwitch(int on) { m_overTravelSwitch = on; }
    // Over-travel limits and clamps.
    COLORREF GetLimitColor() const { return m_limitColor; }
    void SetLimitColor(COLORREF color) { m_limitColor = color; }
    // The font of part numbers on sheets; never empty.
    FontParamPtr GetPartNoFont() const { return m_partNoFont.Get(); }

    // The element name of the group in the options file.
    static constexpr const char* kGroupName = "DisplayParam";
    // Calls visit(attributeName, field) for every stored value, in file order.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit)
    {
        visit("PatColor", self.m_patColor);
        visit("ActivePatColor", self.m_activePatColor);
        visit("SelectPatColor", self.m_selectPatColor);
        visit("CtrlPtColor", self.m_ctrlPtColor);
        visit("DisabledToolColor", self.m_disabledToolColor);
        visit("OverTravelSwitch", self.m_overTravelSwitch);
        visit("LimitColor", self.m_limitColor);
        visit("PartNoFont", self.m_partNoFont.Get());
    }

private:
    COLORREF m_patColor = OptionDefaults::kPatColor;
    COLORREF m_activePatColor = OptionDefaults::kActivePatColor;
    COLORREF m_selectPatColor = OptionDefaults::kSelectPatColor;
    COLORREF m_ctrlPtColor = OptionDefaults::kCtrlPtColor;
    COLORREF m_disabledToolColor = OptionDefaults::kDisabledToolColor;
    int m_overTravelSwitch = OptionDefaults::kOverTravelSwitch;
    COLORREF m_limitColor = OptionDefaults::kLimitColor;
    OwnedCopy<FontParam> m_partNoFont{OptionDefaults::PartNoFont()};
};

} // namespace Quorvant
