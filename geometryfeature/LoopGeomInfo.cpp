/*
 * Builds a record from one curve and its node, and supplies two strict orderings for sorting such
 * records; both dereference their arguments, so a list being sorted may hold no null.
 */
#include "geometryfeature/LoopGeomInfo.h"

namespace Quorvant {

LoopGeomInfo::LoopGeomInfo(boost::shared_ptr<ILineArc2D> element, PatternLoopNodePtr node)
    : m_element(std::move(element)), m_node(std::move(node))
{
}

LoopGeomInfo::~LoopGeomInfo() = default;

bool LoopGeomInfo::IndexLess(LoopGeomInfoPtr const& a, LoopGeomInfoPtr const& b)
{
    return a->m_index < b->m_index;
}

bool LoopGeomInfo::XMinLess(LoopGeomInfoPtr const& a, LoopGeomInfoPtr const& b)
{
    return a->m_element->GetRectBox().GetXMin() < b->m_element->GetRectBox().GetXMin();
}

} // namespace Quorvant
