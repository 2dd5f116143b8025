#pragma once
// The frame of one part label; its texts and bar codes are entities of their own.
#include "reportprinter/model/BorderRptEntityBase.h"

namespace Quorvant {

class LabelRptEntity : public BorderRptEntityBase {
public:
    LabelRptEntity() = default;
    tagRptEntityType GetType() const override { return RPT_ENTITY_LABEL; }
};

using LabelRptEntityPtr = boost::shared_ptr<LabelRptEntity>;

} // namespace Quorvant
