#pragma once
// The tool form's window as its presenter sees it: shows the form's values (no event may
// come back from the fill) and has the view the features are drawn in repainted.
#include "cutfeature/editor/LoopToolForm.h"

namespace Quorvant {

class ILoopToolPropertyView {
public:
    virtual ~ILoopToolPropertyView() = default;
    virtual void ShowForm(LoopToolForm const& form) = 0;
    virtual void RepaintRelativeView() = 0;
};

} // namespace Quorvant
