#include "geometryfeature/editor/DrawStateSaver.h"

#include "drawwrapper/GlViewPort.h"

namespace Quorvant {

DrawStateSaver::DrawStateSaver(boost::shared_ptr<GlViewPort> viewPort) : m_viewPort(std::move(viewPort))
{
    if (!m_viewPort)
        return;
    m_viewPort->GetDrawColor(m_color);
    m_width = m_viewPort->GetLineWidth();
    // With stippling off only the flag is read; factor and pattern keep their defaults, and
    // setting them back with the flag off leaves stippling off.
    m_viewPort->GetLineStipple(m_stippleOn, m_stippleFactor, m_stipplePattern);
    m_viewPort->GetROP(m_rop);
}

DrawStateSaver::~DrawStateSaver()
{
    if (!m_viewPort)
        return;
    m_viewPort->SetDrawColor(m_color);
    m_viewPort->SetLineWidth(m_width);
    m_viewPort->SetLineStipple(m_stippleOn, m_stippleFactor, m_stipplePattern);
    m_viewPort->SetROP(m_rop);
}

} // namespace Quorvant
