#pragma once
// The sheet editor's intersection warning as a window: IntersectingPartsWarningDlg, modal,
// over the view of the viewport.
#include "partlayout/editor/IIntersectionWarning.h"

namespace Quorvant {

class WxIntersectionWarning : public IIntersectionWarning {
public:
    bool IsSuppressed() const override;
    void Show(const boost::shared_ptr<GlViewPort>& viewPort) override;

    // Makes a new one the warning of the process.
    static void Install();
};

} // namespace Quorvant
