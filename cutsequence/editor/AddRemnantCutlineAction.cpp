#include "cutsequence/editor/AddRemnantCutlineAction.h"

#include "cutsequence/editor/SeqActionType.h"
#include "drawwrapper/GlViewPort.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

AddRemnantCutlineAction::AddRemnantCutlineAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                 ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort)
    : RemnantCutlineActionBase(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort)),
      m_pPoints(boost::make_shared<Point2DList>())
{
    m_iPromptID = PromptText;
}

AddRemnantCutlineAction::~AddRemnantCutlineAction() = default;

int AddRemnantCutlineAction::GetActionType() const
{
    return ADD_REMNANT_CUTLINE;
}

int AddRemnantCutlineAction::LButtonDown(double& x, double& y)
{
    m_pPoints->push_back(Point2D(x, y));
    return 1;
}

int AddRemnantCutlineAction::RButtonUp(double&, double&)
{
    if (m_pPoints->size() >= 2) {
        auto lines = boost::make_shared<Line2DList>();
        for (size_t i = 0; i + 1 < m_pPoints->size(); ++i)
            lines->push_back(boost::make_shared<Line2D>((*m_pPoints)[i], (*m_pPoints)[i + 1]));
        AddRemnantLine(lines);
    }
    m_pPoints->clear();
    return 1;
}

int AddRemnantCutlineAction::MovePoint(double& x, double& y)
{
    m_cursorPt = Point2D(x, y);
    return 1;
}

void AddRemnantCutlineAction::DrawLines()
{
    if (m_pPoints->empty())
        return;
    for (size_t i = 0; i + 1 < m_pPoints->size(); ++i)
        m_pDrawer->DrawLinePoint2D((*m_pPoints)[i].X(), (*m_pPoints)[i].Y(), (*m_pPoints)[i + 1].X(),
                                   (*m_pPoints)[i + 1].Y());
    Point2D const& last = m_pPoints->back();
    m_pDrawer->DrawLinePoint2D(last.X(), last.Y(), m_cursorPt.X(), m_cursorPt.Y());
}

} // namespace Quorvant
