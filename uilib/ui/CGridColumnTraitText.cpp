/*
 * Hands out a new cell attribute per call, with a plain string renderer and editing switched off.
 */
#include "uilib/ui/CGridColumnTraitText.h"

namespace Quorvant {

wxGridCellAttr* CGridColumnTraitText::CreateAttr() const
{
    auto* attr = new wxGridCellAttr;
    attr->SetRenderer(new wxGridCellStringRenderer);
    attr->SetReadOnly(true);
    return attr;
}

} // namespace Quorvant
