/*
 * Makes thicknesses that have a size list from the start, so sizes can be added at once, and
 * deep-copies them with their sizes.
 */
#include "materiallib/MaterialThickness.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

MaterialThickness::MaterialThickness() : m_sizes(boost::make_shared<MaterialSizeList>()) {}

MaterialThickness::MaterialThickness(int64_t id, int64_t materialId, const std::string& name, double thickness,
                                     const std::string& comment)
    : m_name(name), m_comment(comment), m_thickness(thickness), m_sizes(boost::make_shared<MaterialSizeList>())
{
    SetID(id);
    SetParentID(materialId);
}

IDataPtr MaterialThickness::Clone() const
{
    auto copy = boost::make_shared<MaterialThickness>();
    copy->SetName(GetName());
    copy->m_comment = m_comment;
    copy->m_thickness = m_thickness;
    // The new id becomes the parent of each cloned size; the copy's own parent id is not set here,
    // so the caller has to attach it to a material.
    copy->m_sizes = CloneOwnedList(m_sizes, copy->GetID());
    return copy;
}

} // namespace Quorvant
