#pragma once
// Test-only: clears the modified flag of a part's geometry and of everything in it (both
// lists, every pattern, loop, node list and node), as a loader leaves them.
#include "geometryfeature/PartCadData.h"

namespace Quorvant::Testing {

inline void ClearAll(PartCadData& cad)
{
    cad.SetModified(0);
    cad.GetPatternList()->SetModified(0);
    for (IPatternPtr const& p : *cad.GetPatternList())
        p->SetModified(0);
    cad.GetPatternLoopList()->SetModified(0);
    for (IPatternLoopPtr const& l : *cad.GetPatternLoopList()) {
        l->SetModified(0);
        l->GetLoopNodes()->SetModified(0);
        for (PatternLoopNodePtr const& n : *l->GetLoopNodes())
            n->SetModified(0);
    }
}

} // namespace Quorvant::Testing
