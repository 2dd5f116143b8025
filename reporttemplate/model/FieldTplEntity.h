#pragma once
// A text taken from its bound data item (or extended property) when the report is built.
#include "reporttemplate/model/BindableEntityBase.h"
#include "reporttemplate/model/TextTplEntityBase.h"

namespace Quorvant {

class FieldTplEntity : public virtual TextTplEntityBase, public virtual BindableEntityBase {
public:
    FieldTplEntity();
    tagEntityType GetType() const override { return ENTITY_FIELD; }
    IDataPtr Clone() const override;
};

using FieldTplEntityPtr = boost::shared_ptr<FieldTplEntity>;

} // namespace Quorvant
