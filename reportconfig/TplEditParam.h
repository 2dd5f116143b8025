#pragma once
// The template designer's editing settings: the grid spacing entities snap to.
#include "reportconfig/TplDesignDefaults.h"

namespace Quorvant {

class TplEditParam {
public:
    // Not 0: page points snap to the grid while entities are drawn, moved and resized.
    int IsSnapToGrid() const { return m_snapToGrid; }
    void SetSnapToGrid(int snap) { m_snapToGrid = snap; }
    int GetGridSpaceX() const { return m_gridSpaceX; }
    int GetGridSpaceY() const { return m_gridSpaceY; }
    void SetGridSpaceX(int spacing) { m_gridSpaceX = spacing; }
    void SetGridSpaceY(int spacing) { m_gridSpaceY = spacing; }

    static constexpr const char* kGroupName = "TplEditParam";
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit)
    {
        visit("SnapToGrid", self.m_snapToGrid);
        visit("GridSpaceX", self.m_gridSpaceX);
        visit("GridSpaceY", self.m_gridSpaceY);
    }

private:
    int m_snapToGrid = TplDesignDefaults::kSnapToGrid;
    int m_gridSpaceX = TplDesignDefaults::kGridSpacing;
    int m_gridSpaceY = TplDesignDefaults::kGridSpacing;
};

} // namespace Quorvant
