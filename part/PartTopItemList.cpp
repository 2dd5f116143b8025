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
        loops->push_back(outer);
        PatternLoopListPtr const inner = item->GetInnerLoopList();
        loops->insert(loops->end(), inner->begin(), inner->end());
        item->GetSubItemList()->GetAllPart(parts);
    }
}

} // namespace Quorvant
