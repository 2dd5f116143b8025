// Compile-only: the nesting and lead-interference calls exactly as sequencing, cut-node
// generation and the sheet make them. Nothing here runs; a changed name, argument order or
// result type breaks the build.
#include "partlayout/calc/PartPmtManager.h"

#include <map>
#include <type_traits>

namespace Quorvant::SignatureCheck {

void CallAsTheSequencersDoWithTheTopology(PartInstanceListPtr partInsts, LoopInstanceListPtr loops, LoopInstancePtr loop,
                                          const LeadAssignmentRule* rule)
{
    std::map<int64_t, PartInstTopItemPtr> items;
    PartInstanceRectMap const rects = partInsts->GetAllLoopInstanceRect();
    static_assert(std::is_same_v<decltype(PartPmtManager::CalcPartTopStruct(partInsts, rects, items)),
                                 PartInstTopItemListPtr>);
    PartInstTopItemListPtr const top = PartPmtManager::CalcPartTopStruct(partInsts, rects, items);
    PartInstTopItemListPtr const layer = PartPmtManager::GetPartTopLayer(top, loop->GetPartInstanceID());
    std::map<int64_t, boost::shared_ptr<LineArc2DList>> const outer = PartPmtManager::CalcOutLoopGeom(partInsts);
    LineArc2DList const first, second;
    PartPmtManager::ProcessLoopIntf(layer.get(), items.begin()->second.get(), loop, outer, &first, &second, rule, 0);
    PartPmtManager::ProcessLoopsIntf(partInsts, loops, rule, 1);
    static_assert(std::is_same_v<decltype(PartPmtManager::CalcIntersectingParts(nullptr)), PartPlacementListPtr>);
}

} // namespace Quorvant::SignatureCheck
