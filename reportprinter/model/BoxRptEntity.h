#pragma once
// A rectangle with border and fill.
#include "reportprinter/model/FillRptEntityBase.h"

namespace Quorvant {

class BoxRptEntity : public FillRptEntityBase {
public:
    BoxRptEntity() = default;
    tagRptEntityType GetType() const override { return RPT_ENTITY_BOX; }
};

using BoxRptEntityPtr = boost::shared_ptr<BoxRptEntity>;

} // namespace Quorvant
