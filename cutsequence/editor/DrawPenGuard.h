#pragma once
// Keeps a viewport's draw colour and line width for a scope: read when made, set back when
// it ends, whatever the drawing in between changed.
#include "drawwrapper/GlViewPort.h"

namespace Quorvant {

class DrawPenGuard {
public:
    explicit DrawPenGuard(boost::shared_ptr<GlViewPort> viewPort) : m_viewPort(std::move(viewPort))
    {
        m_viewPort->GetDrawColor(m_color);
        m_width = m_viewPort->GetLineWidth();
    }
    ~DrawPenGuard()
    {
        m_viewPort->SetDrawColor(m_color);
        m_viewPort->SetLineWidth(m_width);
    }
    DrawPenGuard(const DrawPenGuard&) = delete;
    DrawPenGuard& operator=(const DrawPenGuard&) = delete;

private:
    boost::shared_ptr<GlViewPort> m_viewPort;
    COLORREF m_color = 0;
    int m_width = 1;
};

} // namespace Quorvant
