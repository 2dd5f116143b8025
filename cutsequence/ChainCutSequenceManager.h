#pragma once
// The upkeep of chain cut sequences outside their generation: a chain from the editor's free
// points and closing loop, the offset copy, the carrying over to a copied sheet, the validity
// against the layout, and the lookups of chains and chain nodes in a sheet's list. Static and
// without state; runs on the caller's thread.
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/CutNodeList.h"
#include "cutsequence/CutSequenceList.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "partlayout/model/PartPlacementList.h"

#include <functional>

namespace Quorvant {

class ChainCutSequenceManager {
public:
    // Point nodes of the free points, in order, then the loop node; the trace points of the
    // loop's current sequence copied. Not added to the list.
    static ChainCutSequencePtr BuildChainSeq(const CutSequenceListPtr& sequences,
                                             const boost::shared_ptr<Point2DList>& points, const LoopInstancePtr& loopInst);
    // A clone with the chain's own id, its loops on the list's part instances of the same ids
    // (caches refreshed). The placements are not used.
    static ChainCutSequencePtr ProcessOffset(const ChainCutSequencePtr& chain, const PartPlacementListPtr& placements,
                                             const PartInstanceListPtr& instances);
    // The loops onto the target instances at their source positions, the pattern loop ids by
    // index in the parts' loop lists; caches refreshed.
    static void UpdateChainSeq(const ChainCutSequencePtr& chain, const PartInstanceListPtr& source,
                               const PartInstanceListPtr& target);
    // Non-zero when a loop's part instance or pattern loop is gone or its tool disabled, or
    // when the loops run in mixed directions and the rule does not offset by software.
    static int IsChainSeqInvalid(const ChainCutSequencePtr& chain, const PartInstanceListPtr& instances,
                                 const CutSequenceGenerationRule* rule);
    // The nodes of every chain of the list, in list order (shared, not copied).
    static ChainNodeListPtr GetAllChainNode(const CutSequenceListPtr& sequences);
    // The first chain of the list that holds a node with the node's id.
    static ChainCutSequencePtr SearchChainSeq(const CutSequenceListPtr& sequences, const IChainNodePtr& node);

    // Keeps the reset points of each chain of the list that a cut line or arc cut for it (its
    // parent id the chain's id) passes within 1e-4; a chain that loses points is marked
    // modified, one without cut nodes loses all. Sequences of other kinds are passed over.
    static void DeleteResetPts_whichDeviateFromCutPath(const CutSequenceListPtr& sequences, const CutNodeListPtr& cutNodes);

private:
    static void ForEachLoop(const ChainCutSequence& chain, const std::function<void(const LoopInstancePtr&)>& visit);
};

} // namespace Quorvant
