/*
 * Carries loop instances over when the layout under them is replaced or copied, and tells whether
 * they still fit it. The functions keep no state: the mapping ones change the loop or id they are
 * given in place. MapToCopy works out the source and target part through PartOf and can hand them
 * back, which are the two parts that MapPatternID needs to map pattern ids by the same index rule.
 */
#include "cutsequence/SequenceUpkeep.h"

#include "cutsequence/PartInstanceIndex.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/PartPlacement.h"

namespace Quorvant {

// An empty loop list fits. The loop pointers are used unchecked, so the list must hold no null
// entry.
int SequenceUpkeep::LoopsFitLayout(const LoopInstanceList& loops, const PartInstanceList& instances)
{
    for (const LoopInstancePtr& loop : loops) {
        const PartInstancePtr instance = instances.GetPartInstanceByID(loop->GetPartInstanceID());
        if (!instance || !instance->IsPatternLoopExist(loop->GetLoopID()))
            return 0;
        const LoopInstanceCachePtr cache = loop->GetCacheData();
        // A loop without a cache, or whose cache has no tool, is not refused: only a tool that is
        // there and disabled makes the layout unfit.
        const PatternLoopToolPtr tool = cache ? cache->GetLoopTool() : PatternLoopToolPtr();
        if (tool && tool->GetIsToolDiabled())
            return 0;
    }
    return 1;
}

void SequenceUpkeep::ReplaceByID(const LoopInstancePtr& loop, const PartInstanceList& instances)
{
    PartInstancePtr instance = loop ? instances.GetPartInstanceByID(loop->GetPartInstanceID()) : PartInstancePtr();
    if (!instance)
        return;
    loop->SetPartInstance(std::move(instance));
    // Refreshed after the new instance is set, so that the cache is not worked out with the old
    // one.
    LoopInstManager::UpdateCache(loop);
}

PartPtr SequenceUpkeep::PartOf(const PartInstancePtr& instance)
{
    const PartPlacementPtr placement = instance ? instance->GetPartPlacement() : PartPlacementPtr();
    return placement ? placement->GetPart() : PartPtr();
}

// On false the two out pointers are left as passed in, so a caller that reads them afterwards must
// start with empty ones.
bool SequenceUpkeep::MapToCopy(const LoopInstancePtr& loop, const PartInstanceList& source, const PartInstanceList& target,
                               PartPtr* sourcePart, PartPtr* targetPart)
{
    if (!loop)
        return false;
    const int i = PartInstanceIndex::Of(source, loop->GetPartInstance());
    // Refused before the loop is touched: position 3 has no counterpart in a target of 3
    // instances.
    if (i < 0 || i >= static_cast<int>(target.size()))
        return false;
    const PartInstancePtr& to = target[i];
    const PartPtr from = PartOf(source[i]), into = PartOf(to);
    loop->SetPartInstance(to);
    if (from && into && from->GetCadData() && into->GetCadData()) {
        const PatternLoopListPtr fromLoops = from->GetCadData()->GetPatternLoopList();
        const PatternLoopListPtr intoLoops = into->GetCadData()->GetPatternLoopList();
        // The loop still has the source part's loop id here, so the lookup goes through the source
        // list: an id found at index 2 becomes the id of the target's loop 2. Without a match the
        // loop keeps its old id but has already taken the target instance, and the result is still
        // true.
        const int j = fromLoops && intoLoops ? fromLoops->GetPatLoopIndex(loop->GetLoopID()) : -1;
        if (j >= 0 && j < static_cast<int>(intoLoops->size()))
            loop->SetLoopID((*intoLoops)[j]->GetID());
    }
    if (sourcePart)
        *sourcePart = from;
    if (targetPart)
        *targetPart = into;
    return true;
}

void SequenceUpkeep::MapPatternID(int64_t& patternID, const PartPtr& sourcePart, const PartPtr& targetPart)
{
    if (!sourcePart || !targetPart || !sourcePart->GetCadData() || !targetPart->GetCadData())
        return;
    const PatternListPtr from = sourcePart->GetCadData()->GetPatternList();
    const PatternListPtr into = targetPart->GetCadData()->GetPatternList();
    const int index = from && into ? from->GetIndexByID(patternID) : -1;
    if (index >= 0 && index < static_cast<int>(into->size()))
        patternID = (*into)[index]->GetID();
}

} // namespace Quorvant
