#include "cutsequence/editor/SeqListDedupe.h"

#include <boost/make_shared.hpp>

#include <unordered_set>

namespace Quorvant {

CutSequenceListPtr SeqListDedupe::InListOnce(const CutSequenceList* targets, const CutSequenceList& list)
{
    auto kept = boost::make_shared<CutSequenceList>();
    if (!targets)
        return kept;
    // One pass over the list: a selection of a whole sheet stays linear.
    std::unordered_set<int64_t> inList;
    inList.reserve(list.size());
    for (ICutSequencePtr const& seq : list)
        if (seq)
            inList.insert(seq->GetID());
    std::unordered_set<int64_t> ids;
    for (ICutSequencePtr const& seq : *targets)
        if (seq && inList.count(seq->GetID()) && ids.insert(seq->GetID()).second)
            kept->push_back(seq);
    return kept;
}

} // namespace Quorvant
