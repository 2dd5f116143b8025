#include "cutsequence/CommonCutSequenceManager.h"

#include "cutfeature/PatternLoopTool.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

int CommonCutSequenceManager::IsComcutInvalid(const ComCutSequence* sequence, const PartInstanceList* partInsts)
{
    ComCutGroupPtr const group = sequence->GetComCutGroup();
    PartInstanceListPtr const members = group ? group->GetPartInstances() : PartInstanceListPtr();
    if (members) {
        for (const PartInstancePtr& member : *members) {
            if (!partInsts->GetPartInstanceByID(member->GetID()))
                return 1;
        }
    }
    PartInstancePtr const own = partInsts->GetPartInstanceByID(sequence->GetPartInstID());
    if (!own)
        return 1;
    LoopInstancePtr const outer = LoopInstManager::GetOuterLoopInst(own);
    LoopInstanceCachePtr const cache = outer ? outer->GetCacheData() : LoopInstanceCachePtr();
    PatternLoopToolPtr const tool = cache ? cache->GetLoopTool() : PatternLoopToolPtr();
    return tool && tool->GetIsToolDiabled() ? 1 : 0;
}

ComCutSequencePtr CommonCutSequenceManager::ProcessOffset(const ComCutSequencePtr& sequence, const ComCutGroupPtr& group)
{
    auto const copy = boost::dynamic_pointer_cast<ComCutSequence>(sequence->Clone());
    copy->SetID(sequence->GetID());
    copy->SetComCutGroup(group);
    return copy;
}

MicroJointDatasOfComCutGroupPtr CommonCutSequenceManager::GetMicroJointDatas_of_comCutGroup(const ComCutGroup* group)
{
    auto datas = boost::make_shared<MicroJointDatasOfComCutGroup>();
    PartInstanceListPtr const members = group ? group->GetPartInstances() : PartInstanceListPtr();
    if (!members)
        return datas;
    for (const PartInstancePtr& member : *members) {
        LoopInstancePtr const outer = member ? LoopInstManager::GetOuterLoopInst(member) : LoopInstancePtr();
        if (!outer)
            continue;
        for (const auto& [joint, pt] : outer->GetAllMJPtPair())
            datas->push_back(boost::make_shared<MicroJointDataOfComCutGroup>(pt, joint, outer));
    }
    return datas;
}

} // namespace Quorvant
