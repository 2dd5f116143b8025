/*
 * Builds a detached copy of a part's patterns and loops in two passes. The first clones the
 * pattern list and records which clone stands for which source pattern; the second clones each
 * loop and uses that record to point its nodes at the clones. The patterns must come first,
 * because the loops can only be rewired once the record is filled. Ids and flags are put back
 * after cloning, and the loop caches are refreshed last, over the finished loops.
 */
#include "geometryfeature/PartGeometryCopy.h"

#include "geometryfeature/PatternLoopProcessor.h"

#include <stdexcept>
#include <unordered_map>

namespace Quorvant {

namespace {

// The clone takes back what cloning does not keep.
void RestoreFrom(IPattern& copy, IPattern const& source)
{
    copy.SetID(source.GetID());
    copy.SetParentID(source.GetParentID());
    copy.SetLayerName(source.GetLayerName());
    copy.SetColorIndex(source.GetColorIndex());
    // Relations made for the clone (the ties between arrays and control patterns) take the
    // clone's restored id as their holder and the id of the source's relation of that kind.
    PatternRelationList const& own = *source.GetPatRelationList();
    PatternRelationList const& made = *copy.GetPatRelationList();
    // A clone's relation list can hold the very relation objects of the source. Those are
    // recognised by pointer and skipped, since writing ids into them would change the source
    // pattern too.
    for (int i = 0; i < made.GetCount(); ++i) {
        PatternRelationPtr const r = made.GetPatRelationByIndex(i);
        bool shared = false;
        for (int k = 0; k < own.GetCount() && !shared; ++k)
            shared = own.GetPatRelationByIndex(k) == r;
        if (shared)
            continue;
        r->SetParentID(copy.GetID());
        // With several relations of one kind, each takes the id of the source's first one; without
        // a match the relation keeps the id it was made with.
        if (PatternRelationPtr const match = own.GetFirstRelationByType(r->GetRelationType()))
            r->SetID(match->GetID());
    }
    // Comes after the other setters so that the flag ends equal to the source's, whatever they did
    // to it.
    copy.SetModified(source.IsModified());
}

IPatternPtr ClonePattern(IPatternPtr const& source)
{
    IPatternPtr copy = boost::dynamic_pointer_cast<IPattern>(source->Clone());
    if (!copy)
        throw std::runtime_error("a pattern of the part cannot be copied");
    RestoreFrom(*copy, *source);
    return copy;
}

} // namespace

PartCadDataPtr PartGeometryCopy::Make(PatternListPtr const& patterns, PatternLoopListPtr const& loops)
{
    PatternListPtr const copies = boost::dynamic_pointer_cast<PatternList>(patterns->Clone());
    // Equal sizes are required because the loop below pairs source and clone by index.
    if (!copies || copies->size() != patterns->size())
        throw std::runtime_error("a pattern of the part cannot be copied");
    // Keyed by the source's address, which stays valid because the source lists hold their
    // patterns throughout. For a pattern listed twice, emplace keeps the first clone.
    std::unordered_map<IPattern const*, IPatternPtr> copyOf;
    for (size_t i = 0; i < patterns->size(); ++i) {
        RestoreFrom(*(*copies)[i], *(*patterns)[i]);
        copyOf.emplace((*patterns)[i].get(), (*copies)[i]);
    }
    copies->SetID(patterns->GetID());
    copies->UpdateCache();

    PatternLoopListPtr const loopCopies(new PatternLoopList);
    loopCopies->SetID(loops->GetID());
    for (IPatternLoopPtr const& loop : *loops) {
        IPatternLoopPtr const copy = boost::dynamic_pointer_cast<IPatternLoop>(loop->Clone());
        if (!copy)
            throw std::runtime_error("a loop of the part cannot be copied");
        copy->SetID(loop->GetID());
        copy->SetParentID(loop->GetParentID());
        copy->IsBoundaryLoop(loop->IsBoundaryLoop());
        copy->SetContainmentDepth(loop->GetContainmentDepth());
        PatternLoopNodeList const& nodes = *loop->GetLoopNodes();
        PatternLoopNodeList& copyNodes = *copy->GetLoopNodes();
        copyNodes.SetID(nodes.GetID());
        for (size_t k = 0; k < nodes.size(); ++k) {
            IPatternPtr const& source = nodes[k]->GetPattern();
            auto it = copyOf.find(source.get());
            if (it == copyOf.end()) {
                // The new clone enters the map as well, so further nodes on the same unlisted
                // pattern, in this loop or a later one, share it instead of each getting another.
                IPatternPtr const own = ClonePattern(source);
                own->UpdateCache();
                it = copyOf.emplace(source.get(), own).first;
            }
            // Nodes are paired by position, which relies on the cloned loop keeping the source's
            // node order. The modified flag is written after the pattern is set, so it ends as the
            // source's.
            copyNodes[k]->SetID(nodes[k]->GetID());
            copyNodes[k]->SetPattern(it->second);
            copyNodes[k]->SetModified(nodes[k]->IsModified());
        }
        copy->SetModified(loop->IsModified());
        loopCopies->push_back(copy);
    }
    PatternLoopProcessor::UpdateCacheEx(loopCopies);
    return PartCadDataPtr(new PartCadData(copies, loopCopies));
}

} // namespace Quorvant
