/*
 * Makes materials that start with an empty thickness list, and deep-copies them; the clone must
 * exist first, because its id becomes the parent id of the cloned thicknesses.
 */
#include "materiallib/Material.h"

#include "utility/DateHelper.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

Material::Material() : m_thicknesses(boost::make_shared<MaterialThicknessList>()) {}

IDataPtr Material::Clone() const
{
    auto copy = boost::make_shared<Material>();
    copy->SetName(GetName());
    copy->SetComment(GetComment());
    copy->m_gravity = m_gravity;
    copy->m_visible = m_visible;
    // Read once, so that a clone's create and modify times are equal.
    const int64_t now = DateHelper::GetTickCount();
    copy->SetCreateTime(now);
    copy->SetModifyTime(now);
    copy->m_thicknesses = CloneOwnedList(m_thicknesses, copy->GetID());
    return copy;
}

} // namespace Quorvant
