/*
 * Replaces the hole sequences of the other instances by copies of those of one source instance.
 * RefusalText tests the source block and each target without changing anything, and its 0 is the
 * precondition for running the command. MakeReplacements then collects the source sequences once
 * and, per target, lets CopyOnto rebind each of them to the target's holes by loop id before the
 * base's Replace swaps them in.
 */
#include "cutsequence/editor/ReplaceHoleCutSequenceCommand.h"

#include "cutsequence/FlyCutSequence.h"
#include "cutsequence/LoopSequence.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

ReplaceHoleCutSequenceCommand::ReplaceHoleCutSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs,
                                                             ConfigDataPtr configData, PartInstanceListPtr partInsts,
                                                             PartInstancePtr source, PartInstanceListPtr others)
    : HoleSeqReplaceCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData)),
      m_pPartInsts(std::move(partInsts)), m_pSource(std::move(source)),
      m_pOthers(others ? std::move(others) : boost::make_shared<PartInstanceList>())
{
}

ReplaceHoleCutSequenceCommand::~ReplaceHoleCutSequenceCommand() = default;

// The kinds listed here must match the cases of CopyOnto: a kind accepted here but not handled
// there would be dropped from the copies without a message.
bool ReplaceHoleCutSequenceCommand::IsCopyable(const ICutSequencePtr& seq)
{
    CutSequenceType const kind = seq->GetCutSequenceType();
    return kind == CUTSEQ_LOOP_SEQUENCE || kind == CUTSEQ_GRID_LOOP_SEQUENCE || kind == CUTSEQ_FLY_CUT_SEQUENCE;
}

int ReplaceHoleCutSequenceCommand::RefusalText(const CutSequenceList& cutSeqs, const PartInstancePtr& source,
                                               const PartInstanceList& others)
{
    if (!source)
        return 15910;
    LoopInstanceListPtr const holes = LoopInstManager::GetInnerLoopInsts(source);
    if (!holes || holes->empty())
        return NoInnerLoopText;
    SeqsByIndex const seqs = cutSeqs.GetCutSequencesByLoopInstances_2(holes);
    if (seqs.empty())
        return 15911;
    // The keys are list indices, so a block without gaps spans as many places as it has entries.
    // Indices 4, 5, 6 give 6 - 4 + 1 = 3 for three sequences and pass; 4, 5, 7 give 4 for three
    // and are refused.
    if (seqs.rbegin()->first - seqs.begin()->first + 1 != static_cast<int>(seqs.size()))
        return 15913;
    if (others.empty())
        return 15915;
    for (auto const& entry : seqs)
        if (!IsCopyable(entry.second))
            return UncopyableText;
    // The targets are tested as well, since their sequences are the ones that get removed.
    for (PartInstancePtr const& other : others) {
        LoopInstanceListPtr const otherHoles = LoopInstManager::GetInnerLoopInsts(other);
        if (LoopOutside(cutSeqs.GetCutSequencesByLoopInstances_2(otherHoles), *otherHoles))
            return LoopsLeftOutText;
    }
    return 0;
}

ICutSequencePtr ReplaceHoleCutSequenceCommand::CopyOnto(const ICutSequencePtr& seq, LoopInstanceList& holes)
{
    switch (seq->GetCutSequenceType()) {
    case CUTSEQ_LOOP_SEQUENCE:
    case CUTSEQ_GRID_LOOP_SEQUENCE: {
        auto const source = boost::dynamic_pointer_cast<LoopSequence>(seq);
        // Instances of a part are matched by loop id, so the id of the source's hole finds its
        // counterpart among the target's.
        LoopInstancePtr const hole = source && source->GetLoopInst() ? holes.GetLoopInst(source->GetLoopInst()->GetLoopID())
                                                                     : LoopInstancePtr();
        if (!hole)
            return ICutSequencePtr();
        // The source stays in the list for its own instance, so a clone is rebound rather than the
        // sequence itself.
        auto const copy = boost::dynamic_pointer_cast<LoopSequence>(source->Clone());
        copy->SetLoopInst(hole);
        return copy;
    }
    case CUTSEQ_FLY_CUT_SEQUENCE: {
        auto const source = boost::dynamic_pointer_cast<FlyCutSequence>(seq);
        LoopInstanceListPtr const sourceHoles = source ? source->GetLoopInstList() : LoopInstanceListPtr();
        if (!sourceHoles)
            return ICutSequencePtr();
        auto mapped = boost::make_shared<LoopInstanceList>();
        for (LoopInstancePtr const& sourceHole : *sourceHoles) {
            LoopInstancePtr const hole = holes.GetLoopInst(sourceHole->GetLoopID());
            // A fly cut is copied whole or not at all: a single hole without a counterpart gives
            // null.
            if (!hole)
                return ICutSequencePtr();
            mapped->push_back(hole);
        }
        auto const copy = boost::dynamic_pointer_cast<FlyCutSequence>(source->Clone());
        copy->SetLoopInsts(mapped);
        return copy;
    }
    default:
        return ICutSequencePtr();
    }
}

void ReplaceHoleCutSequenceCommand::MakeReplacements()
{
    // Looked up once, before any replacement moves list positions. The map is ordered by index, so
    // the copies come out in the order of the source block.
    SeqsByIndex const source = m_pCutSeqs->GetCutSequencesByLoopInstances_2(LoopInstManager::GetInnerLoopInsts(m_pSource));
    for (PartInstancePtr const& other : *m_pOthers) {
        LoopInstanceListPtr const holes = LoopInstManager::GetInnerLoopInsts(other);
        SeqsByIndex const old = m_pCutSeqs->GetCutSequencesByLoopInstances_2(holes);
        Seqs copies;
        // Null results of CopyOnto are skipped, so the block can be shorter than the source's.
        for (auto const& entry : source)
            if (ICutSequencePtr const copy = CopyOnto(entry.second, *holes))
                copies.push_back(copy);
        Replace(copies, old);
    }
}

} // namespace Quorvant
