#pragma once
// The common-cut groups of a sheet.
#include "cutsequence/ComCutGroup.h"

#include <vector>

namespace Quorvant {

class ComCutGroupList : public std::vector<ComCutGroupPtr> {
public:
    using std::vector<ComCutGroupPtr>::vector;

    // The first group holding a part instance with that id; empty when none.
    ComCutGroupPtr GetGroupByPartInstID(int64_t partInstID) const;
    // Its index, -1 when none.
    int GetComCutGroupIndex(int64_t partInstID) const;
    // The first group with that id; empty when none.
    ComCutGroupPtr GetItemByID(int64_t id) const;
    // Removes the group by moving the last group into its place (the order changes).
    void RemoveNodeByID(int64_t id);
};

using ComCutGroupListPtr = boost::shared_ptr<ComCutGroupList>;

} // namespace Quorvant
