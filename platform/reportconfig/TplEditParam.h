#pragma once
// The template designer's editing settings: the grid spacing entities snap to.
#include "reportconfig/TplDesignDefaults.h"

namespace Quorvant {

class TplEditParam {
public:
    int GetGridSpaceX() const { return m_gridSpaceX; }
    int GetGridSpaceY() const { return m_gridSpaceY; }

    static constexpr const char* kGroupName = "TplEditParam";
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit)
    {
        visit("GridSpaceX", self.m_gridSpaceX);
        visit("GridSpaceY", self.m_gridSpaceY);
    }

private:
    int m_gridSpaceX = TplDesignDefaults::kGridSpacing;
    int m_gridSpaceY = TplDesignDefaults::kGridSpacing;
};

} // namespace Quorvant
