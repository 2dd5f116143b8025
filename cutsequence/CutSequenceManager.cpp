/*
 * Edits a cutting order, keeps the avoidance traces in step with it, and passes work that depends
 * on the sequence type to the manager of that type. A trace is computed from the loops of all
 * earlier sequences and the last cut point of the one just before, so an edit renews the traces
 * only next to the places where the order changed. Insert, move and delete work directly on the
 * caller's list, while GetInvalidSequences and ProcessOffset build new lists. Lists and sequences
 * are dereferenced without a test, so they must not be null; UpdateCache alone accepts a null
 * list.
 */
#include "cutsequence/CutSequenceManager.h"

#include "cutsequence/BridgeSequenceManager.h"
#include "cutsequence/ChainCutSequenceManager.h"
#include "cutsequence/CommonCutSequenceManager.h"
#include "cutsequence/FlyCutSequenceManager.h"
#include "cutsequence/GridCutSequenceManager.h"
#include "cutsequence/LoopSequenceManager.h"
#include "cutsequence/RemnantLineSequence.h"
#include "cutsequence/SequenceAvoidance.h"
#include "expertlib/CollisionAvoidParam.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

#include <map>

namespace Quorvant {

namespace {

bool AvoidanceOn(CutSequenceGenerationRule const* rule)
{
    // Without a rule or a collision parameter, avoidance counts as switched off.
    CollisionAvoidParamPtr const param = rule ? rule->GetCollisionAvoidParam() : CollisionAvoidParamPtr();
    return param && param->GetIsGenerateAvoidPath();
}

template <class T> boost::shared_ptr<T> As(ICutSequencePtr const& seq)
{
    // Gives null when the object is of another class, so callers either look at the sequence type
    // first or test the result.
    return boost::dynamic_pointer_cast<T>(seq);
}

} // namespace

void CutSequenceManager::Recompute(ICutSequencePtr const& seq, CutSequenceList const& before, IMaterialSize const* matSize,
                                   CutSequenceGenerationRule const* rule)
{
    // Reads before.back(), so the list must not be empty and must end in a real sequence; every
    // caller tests for emptiness first.
    FindAvoidTrace_4_seq(before.GetAllLoopInstances(), before.back()->GetLastCutPt(), matSize, rule, seq);
}

void CutSequenceManager::ClearTrace(ICutSequencePtr const& seq)
{
    seq->ClearTracePts();
    // Loop sequences also have their lead-out reset; for other types clearing the trace points is
    // all there is to do.
    if (LoopSequencePtr const loop = As<LoopSequence>(seq))
        loop->LeadOutOff(0);
}

void CutSequenceManager::DeleteCutSeq(CutSequenceListPtr list, ICutSequencePtr seq, IMaterialSize const* matSize,
                                      CutSequenceGenerationRule const* rule)
{
    int const i = list->GetCutSequenceIndex(seq);
    if (i < 0)
        return;
    // Both sides are taken while the index still fits the list. Deleting B from A, B, C gives i =
    // 1, before = A and after = C, so C is recomputed against A.
    CutSequenceListPtr const before = list->GetPreCutSequences(i);
    CutSequenceListPtr const after = list->GetPostCutSequences(i);
    list->erase(list->begin() + i);
    // Only the first sequence behind the gap gets a new predecessor; those after it keep theirs.
    if (!after->empty() && AvoidanceOn(rule) && !before->empty())
        Recompute(after->front(), *before, matSize, rule);
}

void CutSequenceManager::InsertCutSeq(CutSequenceListPtr list, int index, ICutSequencePtr seq, IMaterialSize const* matSize,
                                      CutSequenceGenerationRule const* rule)
{
    bool const avoid = AvoidanceOn(rule);
    // Any index outside the list means append. An index equal to the size takes the normal path
    // below, with the same place as result and an empty after.
    if (index < 0 || index > static_cast<int>(list->size())) {
        // Runs before the append, while the list holds exactly the predecessors of the new
        // sequence.
        if (avoid && !list->empty())
            Recompute(seq, *list, matSize, rule);
        list->push_back(seq);
        return;
    }
    CutSequenceListPtr const before = list->GetPreCutSequences(index);
    // One less than index, so that the entry now at index is included. Inserting X at 1 into A, B,
    // C gives before = A and after = B, C; at 0 the argument is -1 and after is the whole list.
    CutSequenceListPtr const after = list->GetPostCutSequences(index - 1);
    if (avoid && !before->empty())
        Recompute(seq, *before, matSize, rule);
    list->insert(list->begin() + index, seq);
    if (!after->empty() && avoid) {
        // A separate list, so the caller's is not touched. It now ends with the new sequence,
        // which makes it non-empty even for an insertion at 0, and the follower is computed
        // against it.
        before->push_back(seq);
        Recompute(after->front(), *before, matSize, rule);
    }
}

void CutSequenceManager::MoveCutSeq(CutSequenceListPtr list, int index, ICutSequencePtr seq, PartInstanceListPtr,
                                    IMaterialSize const* matSize, CutSequenceGenerationRule const* rule)
{
    int const old = list->GetCutSequenceIndex(seq);
    int const count = static_cast<int>(list->size());
    // An index of -1 asks for the end of the list. Other negative values, values past the end and
    // the present position leave everything as it is.
    if (old < 0 || (index != -1 && (index < 0 || index >= count || index == old)))
        return;
    // Both neighbours are kept as pointers, because the erase below shifts the indexes.
    ICutSequencePtr const oldNext = old + 1 < count ? list->at(static_cast<size_t>(old + 1)) : ICutSequencePtr();
    ICutSequencePtr const target = index == -1 ? ICutSequencePtr() : list->at(static_cast<size_t>(index));
    list->erase(list->begin() + old);
    // The sequence goes before the entry that stood at index in the old list, wherever that entry
    // is now. Moving A to 2 in A, B, C, D: the target is C, which sits at 1 after the erase, and
    // the result is B, A, C, D. Moving D to 1 gives A, D, B, C.
    if (target)
        list->insert(list->begin() + list->GetCutSequenceIndex(target), seq);
    else
        list->push_back(seq);
    bool const avoid = AvoidanceOn(rule);
    // Only these three can have a new predecessor: the old follower, the moved sequence and the
    // entry it now precedes. In the first example B has become the first, A follows B and C
    // follows A.
    for (ICutSequencePtr const& s : {oldNext, seq, target}) {
        if (!s)
            continue;
        // The position is looked up again because the move has shifted it. With avoidance off the
        // list stays null, which leads to ClearTrace just as having no predecessor does.
        CutSequenceListPtr const before = avoid ? list->GetPreCutSequences(list->GetCutSequenceIndex(s)) : CutSequenceListPtr();
        if (!before || before->empty())
            ClearTrace(s);
        else
            Recompute(s, *before, matSize, rule);
    }
}

int CutSequenceManager::IsSeqInvalid(ICutSequencePtr const& seq, PartInstanceListPtr const& partInsts,
                                     CutSequenceGenerationRule const* rule)
{
    switch (seq->GetCutSequenceType()) {
    case CUTSEQ_LOOP_SEQUENCE:
    // Both types are held in the LoopSequence class, so they share one check.
    case CUTSEQ_GRID_LOOP_SEQUENCE: return LoopSequenceManager::IsLoopSeqInvalid(As<LoopSequence>(seq), partInsts);
    case CUTSEQ_COM_CUT_SEQUENCE:
        return CommonCutSequenceManager::IsComcutInvalid(As<ComCutSequence>(seq).get(), partInsts.get());
    case CUTSEQ_BRIDGE_SEQUENCE: return BridgeSequenceManager::IsBdgeSeqInvalid(As<BridgeSequence>(seq), partInsts);
    case CUTSEQ_CHAIN_CUT_SEQUENCE:
        return ChainCutSequenceManager::IsChainSeqInvalid(As<ChainCutSequence>(seq), partInsts, rule);
    case CUTSEQ_GRID_CUT_SEQUENCE: return GridCutSequenceManager::IsGridSeqInvalid(As<GridCutSequence>(seq), partInsts);
    case CUTSEQ_FLY_CUT_SEQUENCE: return FlyCutSequenceManager::IsFlyCutSeqInvalid(As<FlyCutSequence>(seq), partInsts);
    // A remnant line is never reported as invalid, and neither is a type the switch does not name.
    case CUTSEQ_REMNANT_LINE_SEQUENCE: break;
    }
    return 0;
}

bool CutSequenceManager::DeleteInvalidSeq(CutSequenceListPtr list, PartPlacementListPtr, PartInstanceListPtr partInsts,
                                          CutSequenceGenerationRule const* rule)
{
    bool removed = false;
    for (auto it = list->begin(); it != list->end();) {
        if (IsSeqInvalid(*it, partInsts, rule)) {
            // erase returns the entry after the removed one, so the iterator advances only when an
            // entry is kept; otherwise the second of two invalid neighbours would be skipped.
            it = list->erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    return removed;
}

CutSequenceListPtr CutSequenceManager::GetInvalidSequences(CutSequenceListPtr list, PartPlacementListPtr,
                                                           PartInstanceListPtr partInsts, CutSequenceGenerationRule const* rule)
{
    auto const result = boost::make_shared<CutSequenceList>();
    // Filters by id, since each invalid member of a group brings in the whole group again.
    auto const add = [&](ICutSequencePtr const& s) {
        if (!result->GetCutSequenceByID(s->GetID()))
            result->push_back(s);
    };
    for (ICutSequencePtr const& seq : *list) {
        if (!IsSeqInvalid(seq, partInsts, rule))
            continue;
        ComCutSequencePtr const comCut = As<ComCutSequence>(seq);
        ComCutGroupPtr const group = comCut ? comCut->GetComCutGroup() : ComCutGroupPtr();
        if (!group) {
            add(seq);
            continue;
        }
        // One invalid member puts the whole common-cut group in the result. If only the second of
        // three members is invalid, all three are added in list order; the scan meets the invalid
        // one too, so it needs no separate add.
        for (ICutSequencePtr const& other : *list) {
            ComCutSequencePtr const mate = As<ComCutSequence>(other);
            if (mate && mate->GetComCutGroup() && mate->GetComCutGroup()->GetID() == group->GetID())
                add(other);
        }
    }
    return result;
}

void CutSequenceManager::UpdateCache(const CutSequenceListPtr& sequences)
{
    if (!sequences)
        return;
    for (ICutSequencePtr const& seq : *sequences) {
        switch (seq->GetCutSequenceType()) {
        case CUTSEQ_LOOP_SEQUENCE:
        case CUTSEQ_GRID_LOOP_SEQUENCE:
            // A loop sequence without a loop instance is passed over.
            if (LoopInstancePtr const loop = As<LoopSequence>(seq)->GetLoopInst())
                LoopInstManager::UpdateCache(loop);
            break;
        case CUTSEQ_CHAIN_CUT_SEQUENCE: {
            LoopInstanceListPtr const loops = As<ChainCutSequence>(seq)->GetLoopInstList();
            for (LoopInstancePtr const& loop : *loops)
                LoopInstManager::UpdateCache(loop);
            break;
        }
        // For the remaining types no loop cache is refreshed here.
        default: break;
        }
    }
}

CutSequenceListPtr CutSequenceManager::ProcessOffset(CutSequenceListPtr list, PartPlacementListPtr placements,
                                                     PartInstanceListPtr partInsts)
{
    auto const result = boost::make_shared<CutSequenceList>();
    // Offset copies of the common-cut groups by group id, so that all sequences of a group share
    // one copy, as they share the source group.
    std::map<int64_t, ComCutGroupPtr> groups;
    auto const offsetGroup = [&](ComCutGroupPtr const& group) {
        if (!group)
            return group;
        // The subscript creates an empty pointer on first sight of an id, and assigning through
        // the reference fills the map entry itself.
        ComCutGroupPtr& copy = groups[group->GetID()];
        if (!copy) {
            copy = boost::dynamic_pointer_cast<ComCutGroup>(group->Clone());
            // Changes the clone only; the source group keeps its tool width.
            copy->m_toolWidth = 0;
            auto const members = boost::make_shared<PartInstanceList>();
            // The members are swapped for the offset part instances with the same id. A member
            // without a counterpart in partInsts is left out of the copied group.
            if (PartInstanceListPtr const own = group->GetPartInstances())
                for (PartInstancePtr const& member : *own)
                    if (PartInstancePtr const offset = partInsts->GetPartInstanceByID(member->GetID()))
                        members->push_back(offset);
            copy->SetPartInstances(members);
        }
        return copy;
    };
    for (ICutSequencePtr const& seq : *list) {
        ICutSequencePtr copy;
        switch (seq->GetCutSequenceType()) {
        case CUTSEQ_LOOP_SEQUENCE:
        case CUTSEQ_GRID_LOOP_SEQUENCE:
            copy = LoopSequenceManager::ProcessOffset(As<LoopSequence>(seq), placements, partInsts);
            break;
        case CUTSEQ_COM_CUT_SEQUENCE: {
            ComCutSequencePtr const comCut = As<ComCutSequence>(seq);
            copy = CommonCutSequenceManager::ProcessOffset(comCut, offsetGroup(comCut->GetComCutGroup()));
            break;
        }
        case CUTSEQ_BRIDGE_SEQUENCE:
            copy = BridgeSequenceManager::ProcessOffset(As<BridgeSequence>(seq), placements, partInsts);
            break;
        case CUTSEQ_CHAIN_CUT_SEQUENCE:
            copy = ChainCutSequenceManager::ProcessOffset(As<ChainCutSequence>(seq), placements, partInsts);
            break;
        case CUTSEQ_GRID_CUT_SEQUENCE: copy = GridCutSequenceManager::ProcessOffset(As<GridCutSequence>(seq), partInsts); break;
        case CUTSEQ_FLY_CUT_SEQUENCE: copy = FlyCutSequenceManager::ProcessOffset(As<FlyCutSequence>(seq), partInsts); break;
        case CUTSEQ_REMNANT_LINE_SEQUENCE:
            copy = boost::dynamic_pointer_cast<ICutSequence>(seq->Clone());
            // The id is set from the source, so the copy can be found under the same id.
            copy->SetID(seq->GetID());
            break;
        }
        // Nothing is added for a type the switch does not name or when a manager returns no
        // sequence, so the result can be shorter than the list and indexes need not match.
        if (copy)
            result->push_back(copy);
    }
    return result;
}

} // namespace Quorvant
