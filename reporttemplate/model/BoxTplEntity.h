#pragma once
// A rectangle drawn with its border and, when set, filled.
#include "reporttemplate/model/FillTplEntityBase.h"

namespace Quorvant {

class BoxTplEntity : public virtual FillTplEntityBase {
public:
    BoxTplEntity();
    tagEntityType GetType() const override { return ENTITY_BOX; }
    IDataPtr Clone() const override;
};

using BoxTplEntityPtr = boost::shared_ptr<BoxTplEntity>;

} // namespace Quorvant
