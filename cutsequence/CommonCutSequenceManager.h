#pragma once
// Keeps common-cut sequences consistent with the layout: whether a sequence still fits the
// part instances, and its copy attached to the group made for an offset layout.
#include "cutsequence/ComCutGroup.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/MicroJointDataOfComCutGroup.h"
#include "partlayout/model/PartInstanceList.h"

namespace Quorvant {

class CommonCutSequenceManager {
public:
    CommonCutSequenceManager() = delete;

    // 1 when a part instance of the sequence's group is missing from the list, or the tool of
    // the outer loop of the sequence's own part instance (looked up in the list) is disabled.
    static int IsComcutInvalid(const ComCutSequence* sequence, const PartInstanceList* partInsts);
    // A clone of the sequence with its own id, attached to the given group.
    static ComCutSequencePtr ProcessOffset(const ComCutSequencePtr& sequence, const ComCutGroupPtr& group);
    // The micro-joints of the outer loops of the group's part instances, instances in group
    // order, each loop's joints in its order, with their points on the sheet. Never empty
    // (a list without entries for a null group).
    static MicroJointDatasOfComCutGroupPtr GetMicroJointDatas_of_comCutGroup(const ComCutGroup* group);
};

} // namespace Quorvant
