/*
 * Carries out, replays and takes back recorded swaps of hole sequences in the cut list. A derived
 * class calls Replace from MakeReplacements, which records a swap and applies it at once; later
 * runs work from the records alone.
 */
#include "cutsequence/editor/HoleSeqReplaceCommandBase.h"

#include "cutsequence/ICutPartSequence.h"

namespace Quorvant {

void HoleSeqReplaceCommandBase::Do()
{
    if (!m_made) {
        m_made = true;
        MakeReplacements();
    } else {
        for (Replacement const& replacement : m_replacements)
            Apply(replacement);
    }
    ListChanged();
}

void HoleSeqReplaceCommandBase::UnDo()
{
    // Each record's indices fit the list as it stood just before that swap, so the last swap has
    // to go first.
    for (auto it = m_replacements.rbegin(); it != m_replacements.rend(); ++it) {
        for (ICutSequencePtr const& seq : it->newSeqs)
            DeleteSeq(seq);
        // The map runs in ascending order, so with 2 and 5 replaced, 2 is filled first and 5 is
        // then the right place again.
        for (auto const& [index, seq] : it->replaced)
            InsertSeq(index, seq);
    }
    ListChanged();
}

LoopInstancePtr HoleSeqReplaceCommandBase::LoopOutside(const SeqsByIndex& seqs, const LoopInstanceList& holes)
{
    for (auto const& entry : seqs) {
        auto const part = boost::dynamic_pointer_cast<ICutPartSequence>(entry.second);
        LoopInstanceListPtr const loops = part ? part->GetLoopInstList() : LoopInstanceListPtr();
        if (!loops)
            continue;
        for (LoopInstancePtr const& loop : *loops)
            if (loop && !holes.IncludeLoopInst(loop.get()))
                return loop;
    }
    return LoopInstancePtr();
}

void HoleSeqReplaceCommandBase::Replace(const Seqs& newSeqs, const SeqsByIndex& replaced)
{
    // Apply reads the first map entry, so an empty map must not be recorded.
    if (replaced.empty())
        return;
    m_replacements.push_back({newSeqs, replaced});
    Apply(m_replacements.back());
}

void HoleSeqReplaceCommandBase::Apply(const Replacement& replacement)
{
    for (auto const& entry : replacement.replaced)
        DeleteSeq(entry.second);
    // With 2 and 5 replaced by three sequences, the new ones take 2, 3 and 4.
    int index = replacement.replaced.begin()->first;
    for (ICutSequencePtr const& seq : replacement.newSeqs)
        InsertSeq(index++, seq);
}

} // namespace Quorvant
