#pragma once
// A picture taken from its bound data item, such as a part or sheet preview.
#include "reporttemplate/model/BindableEntityBase.h"
#include "reporttemplate/model/BorderTplEntityBase.h"

namespace Quorvant {

class DynImgEntity : public virtual BorderTplEntityBase, public virtual BindableEntityBase {
public:
    DynImgEntity();
    tagEntityType GetType() const override { return ENTITY_DYNAMIC_IMAGE; }
    IDataPtr Clone() const override;
};

using DynImgEntityPtr = boost::shared_ptr<DynImgEntity>;

} // namespace Quorvant
