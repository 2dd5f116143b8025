#pragma once
// The position of a part instance in a list by its id, as PartInstanceList::GetPartInstanceIndex
// gives it, without a walk per question: the last list asked about is indexed once per thread
// and each answer is checked against the list, so a list changed since is indexed again.
// Re-binding every sequence of a cloned sheet asks the same list thousands of times.
#include "partlayout/model/PartInstanceList.h"

namespace Quorvant {

class PartInstanceIndex {
public:
    PartInstanceIndex() = delete;
    // -1 for an empty instance or one whose id the list does not hold.
    static int Of(const PartInstanceList& list, const PartInstancePtr& instance);
};

} // namespace Quorvant
