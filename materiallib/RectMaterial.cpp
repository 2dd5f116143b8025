/*
 * Builds and clones rectangular sheets; a rectangle adds no data to the base fields, so copying
 * those is all a clone needs beyond its new identity.
 */
#include "materiallib/RectMaterial.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

RectMaterial::RectMaterial(int64_t id, int64_t thicknessId, const std::string& name, int remnant, double width,
                           double height, int totalNum, int availableNum, const std::string& comment)
{
    Assign(id, thicknessId, name, remnant, width, height, totalNum, availableNum, comment);
}

IDataPtr RectMaterial::Clone() const
{
    auto copy = boost::make_shared<RectMaterial>();
    copy->CopyFieldsFrom(*this);
    return copy;
}

} // namespace Quorvant
