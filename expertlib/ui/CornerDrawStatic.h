#pragma once
// The corner preview of the corner rule page: an OpenGL canvas in the place of the page's
// static control, drawing the frame and the shown range setting (CornerPreview) on a viewport
// of its own. The viewport is bound to the canvas on the first paint after it is shown; until
// a setting is given only the frame is drawn.
#include "expertlib/RangeCornerInfo.h"
#include "expertlib/ui/GlPreviewCanvas.h"

namespace Quorvant {

class CornerDrawStatic : public GlPreviewCanvas {
public:
    CornerDrawStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);

    // A new preview with the id, place and size of the placeholder, which is destroyed. Null
    // for a null placeholder or one without a parent.
    static CornerDrawStatic* Replace(wxWindow* placeholder);

    void SetRangeCornerInfo(RangeCornerInfoPtr setting) { m_setting = std::move(setting); }
    RangeCornerInfoPtr GetRangeCornerInfo() const { return m_setting; }

protected:
    bool InitViewPort(GlViewPort& viewPort, boost::shared_ptr<GlSurface> surface, int width, int height) override;
    void PaintPreview(GlViewPort& viewPort) override;

private:
    RangeCornerInfoPtr m_setting;
};

} // namespace Quorvant
