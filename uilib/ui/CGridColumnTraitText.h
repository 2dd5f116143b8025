#pragma once
// A read-only text column of a grid list.
#include "uilib/ui/CGridColumnTrait.h"

namespace Quorvant {

class CGridColumnTraitText : public CGridColumnTrait {
public:
    wxGridCellAttr* CreateAttr() const override;
    std::string AttrKey() const override { return "text"; }
    bool IsEditable() const override { return false; }
};

} // namespace Quorvant
