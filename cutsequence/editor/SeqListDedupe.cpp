#include "cutsequence/editor/SeqListDedupe.h"

#include <boost/make_shared.hpp>

#include <set>

namespace Quorvant {

CutSequenceListPtr SeqListDedupe::InListOnce(const CutSequenceList* targets, const CutSequenceList& list)
{
    auto kept = boost::make_shared<CutSequenceList>();
    if (!targets)
        return kept;
    std::set<int64_t> ids;
    for (ICutSequencePtr const& seq : *targets)
        if (seq && list.GetCutSequenceIndex(seq) >= 0 && ids.insert(seq->GetID()).second)
            kept->push_back(seq);
    return kept;
}

} // namespace Quorvant
