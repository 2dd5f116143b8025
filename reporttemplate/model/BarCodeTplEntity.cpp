/*
 * Sets a bar code's default name and clones it by passing its settings through the public setters
 * of a fresh object.
 */
#include "reporttemplate/model/BarCodeTplEntity.h"

namespace Quorvant {

BarCodeTplEntity::BarCodeTplEntity() : TplEntityBase("New BarCode") {}

IDataPtr BarCodeTplEntity::Clone() const
{
    BarCodeTplEntityPtr copy(new BarCodeTplEntity);
    copy->SetName(GetName());
    copy->SetEntityRect(GetEntityRect());
    copy->SetBarCodeType(GetBarCodeType());
    copy->SetContent(GetContent());
    return copy;
}

} // namespace Quorvant
