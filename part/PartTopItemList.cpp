/*
 * Flattens the part tree into one loop list per part by walking it recursively, re-marking the
 * tree's own loops, which the new lists share.
 */
#include "part/PartTopItemList.h"

#include "part/PartTopItem.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

void PartTopItemList::GetAllPart(std::vector<PatternLoopListPtr>& parts) const
{
    for (PartTopItemPtr const& item : *this) {
        auto loops = boost::make_shared<PatternLoopList>();
        parts.push_back(loops);
        IPatternLoopPtr const outer = item->GetOuterLoop();
        outer->IsBoundaryLoop(1);
        // A part found inside a hole stands alone here, so its outline starts again at depth 0.
        outer->SetContainmentDepth(0);
        loops->push_back(outer);
        // The inner loops are the part's holes now, whatever lay around the outline before.
        PatternLoopListPtr const inner = item->GetInnerLoopList();
        for (IPatternLoopPtr const& hole : *inner)
            hole->SetContainmentDepth(-1);
        loops->insert(loops->end(), inner->begin(), inner->end());
        item->GetSubItemList()->GetAllPart(parts);
    }
}

} // namespace Quorvant
