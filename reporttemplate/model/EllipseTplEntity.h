#pragma once
// An ellipse inscribed in the rectangle, drawn with its border and, when set, filled.
#include "reporttemplate/model/FillTplEntityBase.h"

namespace Quorvant {

class EllipseTplEntity : public virtual FillTplEntityBase {
public:
    EllipseTplEntity();
    tagEntityType GetType() const override { return ENTITY_ELLIPSE; }
    IDataPtr Clone() const override;
};

using EllipseTplEntityPtr = boost::shared_ptr<EllipseTplEntity>;

} // namespace Quorvant
