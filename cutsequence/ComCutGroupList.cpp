/*
 * Finds common-cut groups by their own id or by a part instance they hold, and removes them by id.
 * The scans dereference each entry they reach, so the list must hold no empty pointers.
 */
#include "cutsequence/ComCutGroupList.h"

namespace Quorvant {

int ComCutGroupList::GetComCutGroupIndex(int64_t partInstID) const
{
    for (size_t i = 0; i < size(); ++i) {
        PartInstanceListPtr const partInsts = (*this)[i]->GetPartInstances();
        if (partInsts && partInsts->GetPartInstanceByID(partInstID))
            return static_cast<int>(i);
    }
    return -1;
}

ComCutGroupPtr ComCutGroupList::GetGroupByPartInstID(int64_t partInstID) const
{
    int const index = GetComCutGroupIndex(partInstID);
    return index < 0 ? ComCutGroupPtr() : (*this)[static_cast<size_t>(index)];
}

ComCutGroupPtr ComCutGroupList::GetItemByID(int64_t id) const
{
    for (const ComCutGroupPtr& group : *this) {
        if (group->GetID() == id)
            return group;
    }
    return ComCutGroupPtr();
}

void ComCutGroupList::RemoveNodeByID(int64_t id)
{
    // Removing B from A, B, C, D leaves A, D, C, so an index taken earlier may now name another
    // group.
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i]->GetID() == id) {
            (*this)[i] = back();
            pop_back();
            return;
        }
    }
}

} // namespace Quorvant
