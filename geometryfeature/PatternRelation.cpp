/*
 * Stores the target in one of two links, chosen by the relation kind, so that GetTargetPat can try
 * the strong one and then the weak one.
 */
#include "geometryfeature/PatternRelation.h"

#include "geometryfeature/IPattern.h"

namespace Quorvant {

PatternRelation::PatternRelation(int64_t parentID, boost::shared_ptr<IPattern> target, tagPatRelationType type)
    : m_type(type)
{
    // Every kind other than PAT_RELATION_CONTROL_TO_ARRAY shares ownership of its target.
    if (type == PAT_RELATION_CONTROL_TO_ARRAY)
        m_backTarget = target;
    else
        m_target = std::move(target);
    SetParentID(parentID);
}

PatternRelation::PatternRelation(int64_t id, int64_t parentID, boost::shared_ptr<IPattern> target,
                                 tagPatRelationType type)
    : PatternRelation(parentID, std::move(target), type)
{
    SetID(id);
}

PatternRelation::~PatternRelation() = default;

} // namespace Quorvant
