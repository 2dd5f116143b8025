#pragma once
// The cutting order of one sheet. The list is itself the vector of sequences: callers insert,
// erase, index and count with the vector's own operations, so the list keeps no index of its
// own and every query is a linear scan. Queries build new lists that share the sequences;
// only Clone copies them. No operation notifies the observers.
//
// A sequence cuts a loop instance when it is a part sequence whose LoopHasBeenCut accepts it
// (same part-instance id and loop id); it touches a part instance when its GetPartInsts holds
// the instance's id. Sequence ids are taken as unique within a list.
#include "basedata/QvData.h"
#include "basedata/SubjectBase.h"
#include "cutsequence/ICutPartSequence.h"

#include <map>
#include <vector>

namespace Quorvant {

class CutSequenceList;
using CutSequenceListPtr = boost::shared_ptr<CutSequenceList>;

class CutSequenceList : public std::vector<ICutSequencePtr>, public QvData, public SubjectBase {
public:
    CutSequenceList() = default;
    // Copies keep the id and share the sequences.
    CutSequenceList(const CutSequenceList& other) = default;
    CutSequenceList& operator=(const CutSequenceList& other) = default;
    ~CutSequenceList() override = default;

    // The own flag, else the first modified sequence.
    int IsModified() const override;
    // The largest of the own stamp and the sequences' stamps.
    int64_t GetLatestModifyTimeStamp() const override;
    // A new list of the sequences' clones, in order.
    IDataPtr Clone() const override;
    // Appends the sequences of the other list, shared; an empty pointer appends nothing.
    void AppendCutSequences(const CutSequenceListPtr& other);

    // --- by kind, id and position
    CutSequenceListPtr GetCutSequencesByType(CutSequenceType type) const;
    // The last sequence with the id; empty when none.
    ICutSequencePtr GetCutSequenceByID(int64_t id) const;
    // The index of the first sequence with the given one's id; -1 when none.
    int GetCutSequenceIndex(const ICutSequencePtr& sequence) const;
    int GetCutSequenceIndex_2(int64_t id) const;
    // The id of the sequence after the given one: -1 after the last; the first sequence's id
    // when the given one is not in the list; -1 for an empty list.
    int64_t GetNextCutSequenceID(const ICutSequencePtr& sequence) const;
    // The first n sequences: all of them for n past the count, none for n <= 0.
    CutSequenceListPtr GetPreCutSequences(int n) const;
    // The sequences after index i: all of them for i < 0, none from the last index on.
    CutSequenceListPtr GetPostCutSequences(int i) const;

    // --- by loop instance
    // The first sequence that cuts the loop instance; empty when none.
    ICutPartSequencePtr GetCutSequenceByLoopInstance(const LoopInstance* loopInst) const;
    // Per loop instance in order, the first sequence that cuts it, each sequence once.
    CutSequenceListPtr GetCutSequencesByLoopInstances(const LoopInstanceList* loopInsts) const;
    // Index in this list to part sequence, for every part sequence that cuts one of them.
    std::map<int, ICutSequencePtr> GetCutSequencesByLoopInstances_2(const LoopInstanceListPtr& loopInsts) const;
    int IsLoopInstanceSequenced(const LoopInstance* loopInst) const;
    // The loop instances, in order, that no sequence cuts.
    LoopInstanceListPtr GetUnSequencedLoopInstances(const LoopInstanceListPtr& loopInsts) const;
    // The loop instances of every part sequence, in list order.
    LoopInstanceListPtr GetAllLoopInstances() const;
    LoopInstanceListPtr GetSequencedLoopInstances() const;
    // The loop instances of the part instance (one per loop of its CAM data set, in that order)
    // that some sequence cuts.
    LoopInstanceListPtr GetSequencedLoopInstances(const PartInstancePtr& partInst) const;

    // --- by part instance
    CutSequenceListPtr GetCutSequencesByPartInstance(const PartInstancePtr& partInst) const;
    // Per part instance in order, every sequence that touches it, each sequence once.
    CutSequenceListPtr GetCutSequencesByPartInstances(const PartInstanceListPtr& partInsts) const;
    // 1 when every loop instance of the part instance is cut (also without loops).
    int IsPartInstanceSequenced(const PartInstancePtr& partInst) const;
    // 1 when every part instance is sequenced (also for an empty list).
    int IsPartInstancesSequenced(const PartInstanceListPtr& partInsts) const;
    PartInstanceListPtr FilterUnSeqPartInst(const PartInstanceListPtr& partInsts) const;
};

// True when a stands before b in the list (the sequence editor sorts selections with it).
bool CompareCutSequenceIndex(const ICutSequencePtr& a, const ICutSequencePtr& b, const CutSequenceListPtr& list);

} // namespace Quorvant
