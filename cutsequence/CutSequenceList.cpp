/*
 * Answers questions about a cutting order by scanning the sequences from front to back. Most
 * questions about loop instances go through PartSequences, which casts the list once and then asks
 * each part sequence whether it cuts the loop; questions about part instances either test the
 * part's loops in this way or look for sequences that touch it. Result lists hold the same
 * sequence objects, so a change to a sequence in a result shows in the source list too. Searches
 * skip null entries, but these still take up a position and count in every index.
 */
#include "cutsequence/CutSequenceList.h"

#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace Quorvant {

namespace {

// The sequence as a part sequence; null for a sequence that cuts no part. The scans ask
// through the plain pointer and share only what they return.
const ICutPartSequence* PartSequence(const ICutSequencePtr& sequence)
{
    // Both tests must pass: an object of the part class whose IsCutPart says no is treated as
    // cutting no part.
    return sequence && sequence->IsCutPart() ? dynamic_cast<const ICutPartSequence*>(sequence.get()) : nullptr;
}

// The part sequences of the list in list order, each cast once for the whole query; the
// scans over them keep the order of the list.
class PartSequences {
public:
    // Keeps the addresses of the list's own pointers, which saves copying them. The object must
    // not outlive the list, and the list must not grow or shrink while it is in use, or the
    // addresses dangle.
    explicit PartSequences(const CutSequenceList& list)
    {
        for (const ICutSequencePtr& sequence : list)
            if (const ICutPartSequence* part = PartSequence(sequence))
                m_parts.emplace_back(part, &sequence);
    }

    // The first sequence that cuts the loop instance; null when none.
    const ICutSequencePtr* FirstCutter(const LoopInstance* loopInst) const
    {
        // When two sequences cut the same loop, the earlier one in the list is reported.
        for (const auto& [part, sequence] : m_parts)
            if (part->LoopHasBeenCut(loopInst))
                return sequence;
        return nullptr;
    }

    // The loop instances, in order, that the list cuts (sequenced) or does not cut.
    LoopInstanceListPtr Loops(const LoopInstanceListPtr& loopInsts, bool sequenced) const
    {
        auto found = boost::make_shared<LoopInstanceList>();
        // Comparing the search result with the flag lets one loop serve both questions: a cut loop
        // is kept for true, an uncut one for false. Duplicates in the input stay duplicates.
        if (loopInsts)
            for (const LoopInstancePtr& loopInst : *loopInsts)
                if ((FirstCutter(loopInst.get()) != nullptr) == sequenced)
                    found->push_back(loopInst);
        return found;
    }

    // Whether every loop instance of the part instance is cut (also without loops).
    bool Sequenced(const PartInstancePtr& partInst) const
    {
        // A null part counts as sequenced, so it neither fails IsPartInstancesSequenced nor turns
        // up in FilterUnSeqPartInst.
        if (!partInst)
            return true;
        LoopInstanceListPtr const loops = LoopInstManager::GetLoopInstList(partInst);
        for (const LoopInstancePtr& loopInst : *loops)
            if (!FirstCutter(loopInst.get()))
                return false;
        return true;
    }

private:
    // The cast pointer to ask, next to the address of the list entry to return.
    std::vector<std::pair<const ICutPartSequence*, const ICutSequencePtr*>> m_parts;
};

bool Touches(const ICutPartSequence& sequence, int64_t partInstanceID)
{
    // Compares ids, so another object for the same part instance matches too. No loop is consulted
    // here, so touching a part does not mean that its loops are cut.
    PartInstanceListPtr const touched = sequence.GetPartInsts();
    return touched && touched->GetPartInstanceByID(partInstanceID);
}

} // namespace

int CutSequenceList::IsModified() const
{
    if (QvData::IsModified())
        return 1;
    for (const ICutSequencePtr& sequence : *this)
        if (sequence && sequence->IsModified())
            return 1;
    return 0;
}

int64_t CutSequenceList::GetLatestModifyTimeStamp() const
{
    int64_t latest = QvData::GetLatestModifyTimeStamp();
    for (const ICutSequencePtr& sequence : *this)
        if (sequence)
            latest = std::max(latest, sequence->GetLatestModifyTimeStamp());
    return latest;
}

IDataPtr CutSequenceList::Clone() const
{
    // The new list starts from the default constructor, so unlike the copy constructor it does not
    // take over this list's id. Null entries are cloned as null to keep the positions equal.
    auto copy = boost::make_shared<CutSequenceList>();
    for (const ICutSequencePtr& sequence : *this)
        copy->push_back(sequence ? boost::dynamic_pointer_cast<ICutSequence>(sequence->Clone()) : ICutSequencePtr());
    return copy;
}

void CutSequenceList::AppendCutSequences(const CutSequenceListPtr& other)
{
    if (!other)
        return;
    // Taken first, so that appending a list to itself doubles it.
    std::vector<ICutSequencePtr> const added(other->begin(), other->end());
    // The source range is a separate vector, because growing this one may reallocate it and
    // invalidate iterators into it.
    insert(end(), added.begin(), added.end());
}

CutSequenceListPtr CutSequenceList::GetCutSequencesByType(CutSequenceType type) const
{
    auto found = boost::make_shared<CutSequenceList>();
    for (const ICutSequencePtr& sequence : *this)
        if (sequence && sequence->GetCutSequenceType() == type)
            found->push_back(sequence);
    return found;
}

ICutSequencePtr CutSequenceList::GetCutSequenceByID(int64_t id) const
{
    // The scan has no early exit, so the last match wins, while GetCutSequenceIndex_2 stops at the
    // first. The two agree as long as ids are unique.
    ICutSequencePtr found;
    for (const ICutSequencePtr& sequence : *this)
        if (sequence && sequence->GetID() == id)
            found = sequence;
    return found;
}

int CutSequenceList::GetCutSequenceIndex(const ICutSequencePtr& sequence) const
{
    // The search goes by id, not by pointer, so a different object with the same id finds the
    // position as well.
    return sequence ? GetCutSequenceIndex_2(sequence->GetID()) : -1;
}

int CutSequenceList::GetCutSequenceIndex_2(int64_t id) const
{
    for (size_t i = 0; i < size(); ++i)
        if (at(i) && at(i)->GetID() == id)
            return static_cast<int>(i);
    return -1;
}

int64_t CutSequenceList::GetNextCutSequenceID(const ICutSequencePtr& sequence) const
{
    // Must come first, since front() is undefined on an empty vector.
    if (empty())
        return -1;
    int const index = GetCutSequenceIndex(sequence);
    if (index == -1)
        return front() ? front()->GetID() : -1;
    // With ids 5, 8, 3: given 8, the index is 1 and the result 3; given 3, next equals the size
    // and the result is -1; an unlisted sequence gives 5. A null successor also gives -1.
    size_t const next = static_cast<size_t>(index) + 1;
    return next < size() && at(next) ? at(next)->GetID() : -1;
}

CutSequenceListPtr CutSequenceList::GetPreCutSequences(int n) const
{
    auto found = boost::make_shared<CutSequenceList>();
    // The sign is tested before the cast, which would turn a negative n into a huge count. For
    // four sequences, n = -2 takes 0, n = 3 takes 3 and n = 9 takes 4.
    size_t const count = n <= 0 ? 0 : std::min(size(), static_cast<size_t>(n));
    found->insert(found->end(), begin(), begin() + static_cast<std::ptrdiff_t>(count));
    return found;
}

CutSequenceListPtr CutSequenceList::GetPostCutSequences(int i) const
{
    auto found = boost::make_shared<CutSequenceList>();
    // For four sequences, i = -1 starts at 0 and returns all, i = 1 starts at 2 and returns two, i
    // = 3 starts at 4 and returns none. For a valid i, this list and GetPreCutSequences(i)
    // together leave out just entry i.
    size_t const first = i < 0 ? 0 : std::min(size(), static_cast<size_t>(i) + 1);
    found->insert(found->end(), begin() + static_cast<std::ptrdiff_t>(first), end());
    return found;
}

ICutPartSequencePtr CutSequenceList::GetCutSequenceByLoopInstance(const LoopInstance* loopInst) const
{
    // The temporary PartSequences is gone after this statement, but the returned address points
    // into this list and stays valid.
    const ICutSequencePtr* cutter = PartSequences(*this).FirstCutter(loopInst);
    return cutter ? boost::dynamic_pointer_cast<ICutPartSequence>(*cutter) : ICutPartSequencePtr();
}

CutSequenceListPtr CutSequenceList::GetCutSequencesByLoopInstances(const LoopInstanceList* loopInsts) const
{
    auto found = boost::make_shared<CutSequenceList>();
    if (!loopInsts)
        return found;
    PartSequences const parts(*this);
    for (const LoopInstancePtr& loopInst : *loopInsts) {
        const ICutSequencePtr* cutter = parts.FirstCutter(loopInst.get());
        // Several loops often share a cutter; it is added for the first of them only.
        if (cutter && found->GetCutSequenceIndex(*cutter) == -1)
            found->push_back(*cutter);
    }
    return found;
}

std::map<int, ICutSequencePtr> CutSequenceList::GetCutSequencesByLoopInstances_2(const LoopInstanceListPtr& loopInsts) const
{
    std::map<int, ICutSequencePtr> found;
    if (!loopInsts)
        return found;
    // Sequences are the outer loop here, so every cutter is found and not just the first. A loop
    // cut by the sequences at 1 and 4 yields both keys, where GetCutSequencesByLoopInstances
    // yields only the one at 1.
    for (size_t i = 0; i < size(); ++i) {
        const ICutPartSequence* part = PartSequence(at(i));
        if (!part)
            continue;
        for (const LoopInstancePtr& loopInst : *loopInsts)
            if (part->LoopHasBeenCut(loopInst.get())) {
                found[static_cast<int>(i)] = at(i);
                break;
            }
    }
    return found;
}

int CutSequenceList::IsLoopInstanceSequenced(const LoopInstance* loopInst) const
{
    return PartSequences(*this).FirstCutter(loopInst) ? 1 : 0;
}

LoopInstanceListPtr CutSequenceList::GetUnSequencedLoopInstances(const LoopInstanceListPtr& loopInsts) const
{
    return PartSequences(*this).Loops(loopInsts, false);
}

LoopInstanceListPtr CutSequenceList::GetAllLoopInstances() const
{
    // A loop held by two sequences appears twice.
    auto all = boost::make_shared<LoopInstanceList>();
    for (const ICutSequencePtr& sequence : *this)
        if (const ICutPartSequence* part = PartSequence(sequence))
            if (LoopInstanceListPtr const loops = part->GetLoopInstList())
                all->insert(all->end(), loops->begin(), loops->end());
    return all;
}

LoopInstanceListPtr CutSequenceList::GetSequencedLoopInstances() const
{
    // Being held by a sequence is not taken as being cut: each loop is put to LoopHasBeenCut
    // again.
    return PartSequences(*this).Loops(GetAllLoopInstances(), true);
}

LoopInstanceListPtr CutSequenceList::GetSequencedLoopInstances(const PartInstancePtr& partInst) const
{
    // A null part becomes a null list, for which Loops returns an empty one.
    return PartSequences(*this).Loops(partInst ? LoopInstManager::GetLoopInstList(partInst) : LoopInstanceListPtr(), true);
}

CutSequenceListPtr CutSequenceList::GetCutSequencesByPartInstance(const PartInstancePtr& partInst) const
{
    auto found = boost::make_shared<CutSequenceList>();
    if (!partInst)
        return found;
    for (const ICutSequencePtr& sequence : *this)
        if (const ICutPartSequence* part = PartSequence(sequence); part && Touches(*part, partInst->GetID()))
            found->push_back(sequence);
    return found;
}

CutSequenceListPtr CutSequenceList::GetCutSequencesByPartInstances(const PartInstanceListPtr& partInsts) const
{
    auto found = boost::make_shared<CutSequenceList>();
    if (!partInsts)
        return found;
    for (const PartInstancePtr& partInst : *partInsts) {
        CutSequenceListPtr const touching = GetCutSequencesByPartInstance(partInst);
        // The inner list is never null and holds no null entries, so the ids can be read without a
        // test.
        for (const ICutSequencePtr& sequence : *touching)
            if (!found->GetCutSequenceByID(sequence->GetID()))
                found->push_back(sequence);
    }
    return found;
}

int CutSequenceList::IsPartInstanceSequenced(const PartInstancePtr& partInst) const
{
    return PartSequences(*this).Sequenced(partInst) ? 1 : 0;
}

int CutSequenceList::IsPartInstancesSequenced(const PartInstanceListPtr& partInsts) const
{
    PartSequences const parts(*this);
    if (partInsts)
        for (const PartInstancePtr& partInst : *partInsts)
            if (!parts.Sequenced(partInst))
                return 0;
    return 1;
}

PartInstanceListPtr CutSequenceList::FilterUnSeqPartInst(const PartInstanceListPtr& partInsts) const
{
    auto found = boost::make_shared<PartInstanceList>();
    PartSequences const parts(*this);
    if (partInsts)
        for (const PartInstancePtr& partInst : *partInsts)
            if (!parts.Sequenced(partInst))
                found->push_back(partInst);
    return found;
}

bool CompareCutSequenceIndex(const ICutSequencePtr& a, const ICutSequencePtr& b, const CutSequenceListPtr& list)
{
    // An unlisted sequence has index -1 and so stands before every listed one. Equal indexes give
    // false, as a sort requires, and so does a null list for any pair. Each call scans the list
    // twice.
    return list && list->GetCutSequenceIndex(a) < list->GetCutSequenceIndex(b);
}

} // namespace Quorvant
