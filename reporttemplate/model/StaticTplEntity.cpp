/*
 * Clones a fixed text with its rectangle, wording, justification and font values, leaving each
 * entity its own font object.
 */
#include "reporttemplate/model/StaticTplEntity.h"

namespace Quorvant {

StaticTplEntity::StaticTplEntity() : TplEntityBase("New Label") {}

IDataPtr StaticTplEntity::Clone() const
{
    StaticTplEntityPtr copy(new StaticTplEntity);
    copy->SetEntityRect(GetEntityRect());
    copy->SetText(GetText());
    CopyTextTo(copy);
    return copy;
}

} // namespace Quorvant
