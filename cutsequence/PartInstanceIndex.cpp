/*
 * Answers from a per-thread map of the last list indexed. An answer that fails its check against
 * the list causes one rebuild and a second lookup.
 */
#include "cutsequence/PartInstanceIndex.h"

#include <unordered_map>

namespace Quorvant {

namespace {

struct Memo {
    const PartInstanceList* list = nullptr;
    std::unordered_map<int64_t, int> index;

    void Build(const PartInstanceList& of)
    {
        list = &of;
        index.clear();
        // Empty entries are skipped but still count as places: in a list of null, A the index of A
        // is 1.
        for (size_t i = 0; i < of.size(); ++i)
            if (of[i])
                index.emplace(of[i]->GetID(), static_cast<int>(i)); // the first of equal ids
    }
    // The recorded position when the list still holds the id there.
    int Lookup(const PartInstanceList& of, int64_t id) const
    {
        auto const it = index.find(id);
        if (it == index.end() || it->second >= static_cast<int>(of.size()))
            return -1;
        const PartInstancePtr& at = of[static_cast<size_t>(it->second)];
        return at && at->GetID() == id ? it->second : -1;
    }
};

} // namespace

int PartInstanceIndex::Of(const PartInstanceList& list, const PartInstancePtr& instance)
{
    if (!instance)
        return -1;
    thread_local Memo memo;
    int64_t const id = instance->GetID();
    // The same address does not prove an unchanged list, so Lookup checks again. A map larger than
    // the list shows that it has shrunk.
    if (memo.list == &list && memo.index.size() <= list.size()) {
        int const i = memo.Lookup(list, id);
        if (i >= 0)
            return i;
    }
    memo.Build(list);
    return memo.Lookup(list, id);
}

} // namespace Quorvant
