#pragma once
// The lead preview of the lead rule page: an OpenGL canvas in the place of the page's static
// control 1312, drawing the lead pair it is given (LeadPreview) on a viewport of its own.
// Until both leads are given only the frame and the loop edge are drawn.
#include "expertlib/LeadInOutData.h"
#include "expertlib/PreviewPrimitive.h"
#include "expertlib/ui/GlPreviewCanvas.h"

#include <vector>

namespace Quorvant {

class LeadDrawStatic : public GlPreviewCanvas {
public:
    LeadDrawStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);

    // A new preview with the id, place and size of the placeholder, which is destroyed. Null
    // for a null placeholder or one without a parent.
    static LeadDrawStatic* Replace(wxWindow* placeholder);

    void SetLeads(LeadInOutDataPtr leadIn, LeadInOutDataPtr leadOut);
    void SetLeadIn(LeadInOutDataPtr lead) { m_leadIn = std::move(lead); }
    void SetLeadOut(LeadInOutDataPtr lead) { m_leadOut = std::move(lead); }
    LeadInOutDataPtr GetLeadIn() const { return m_leadIn; }
    LeadInOutDataPtr GetLeadOut() const { return m_leadOut; }
    // What the next paint draws.
    std::vector<PreviewPrimitive> Primitives() const;

protected:
    bool InitViewPort(GlViewPort& viewPort, boost::shared_ptr<GlSurface> surface, int width, int height) override;
    void PaintPreview(GlViewPort& viewPort) override;

private:
    LeadInOutDataPtr m_leadIn;
    LeadInOutDataPtr m_leadOut;
};

} // namespace Quorvant
