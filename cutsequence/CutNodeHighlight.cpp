/*
 * Holds one shared set of shapes with the viewport they belong to, and paints them on request.
 * SetShapes replaces both together, and Draw does nothing for a different viewport, so other views
 * stay unmarked.
 */
#include "cutsequence/CutNodeHighlight.h"

#include "cutsequence/CutSequenceDrawer.h"
#include "drawwrapper/GlViewPort.h"
#include "options/QVOptionInfo.h"

namespace Quorvant {

CutNodeHighlight* CutNodeHighlight::GetInstance()
{
    static CutNodeHighlight highlight;
    return &highlight;
}

void CutNodeHighlight::SetShapes(boost::shared_ptr<GlViewPort> viewPort, SequenceSimulateShapeListPtr shapes)
{
    m_viewPort = std::move(viewPort);
    m_shapes = std::move(shapes);
}

void CutNodeHighlight::Draw(const boost::shared_ptr<GlViewPort>& viewPort) const
{
    if (!viewPort || viewPort != m_viewPort || !m_shapes || m_shapes->empty())
        return;
    COLORREF colour = 0;
    tagRopMode rop = ROP_NORMAL;
    // Colour and mode are read before either is set, because the last two calls hand them back.
    viewPort->GetDrawColor(colour);
    viewPort->GetROP(rop);
    viewPort->SetROP(ROP_COPY);
    viewPort->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetSelectPatColor());
    CutSequenceDrawer(viewPort).DrawSequenceSimulateShapes(m_shapes.get(), true);
    viewPort->SetROP(rop);
    viewPort->SetDrawColor(colour);
}

} // namespace Quorvant
