#pragma once
// The ellipse inscribed in the rectangle, with border and fill.
#include "reportprinter/model/FillRptEntityBase.h"

namespace Quorvant {

class EllipseRptEntity : public FillRptEntityBase {
public:
    EllipseRptEntity() = default;
    tagRptEntityType GetType() const override { return RPT_ENTITY_ELLIPSE; }
};

using EllipseRptEntityPtr = boost::shared_ptr<EllipseRptEntity>;

} // namespace Quorvant
