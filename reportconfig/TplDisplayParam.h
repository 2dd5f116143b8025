/*
 * Keeps the designer's display settings as plain numbers that start from TplDesignDefaults. The
 * setters store what they are given without checking its range, while the colours have no setter
 * and change only through Fields on an object that is not const.
 */
#pragma once
// How the template designer shows a page: grid and margins, their colours, the unit of
// lengths in its dialogs.
#include "reportconfig/TplDesignDefaults.h"

namespace Quorvant {

class TplDisplayParam {
public:
    int IsShowGrid() const { return m_showGrid; }
    void SetShowGrid(int show) { m_showGrid = show; }
    int IsShowMargin() const { return m_showMargin; }
    void SetShowMargin(int show) { m_showMargin = show; }
    COLORREF GetGridColor() const { return m_gridColor; }
    COLORREF GetMarginColor() const { return m_marginColor; }
    // 0 pixels, 1 inches, 2 centimetres.
    int GetDisplayUnit() const { return m_displayUnit; }
    void SetDisplayUnit(int unit) { m_displayUnit = unit; }

    static constexpr const char* kGroupName = "TplDisplayParam";
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit)
    {
        visit("ShowGrid", self.m_showGrid);
        visit("ShowMargin", self.m_showMargin);
        // A colour passes as one COLORREF number with red in the lowest byte: RGB(192, 192, 192)
        // is 192 + 192 * 256 + 192 * 65536 = 12632256.
        visit("GridColor", self.m_gridColor);
        visit("MarginColor", self.m_marginColor);
        visit("DisplayUnit", self.m_displayUnit);
    }

private:
    int m_showGrid = TplDesignDefaults::kShowGrid;
    int m_showMargin = TplDesignDefaults::kShowMargin;
    COLORREF m_gridColor = TplDesignDefaults::kGridColor;
    COLORREF m_marginColor = TplDesignDefaults::kMarginColor;
    int m_displayUnit = TplDesignDefaults::kDisplayUnit;
};

} // namespace Quorvant
