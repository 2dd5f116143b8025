#include "geometryfeature/editor/RotatePatternAction.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/editor/EditActionText.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"

#include <cmath>

namespace Quorvant {
namespace {

const GeometryActionTable::EditRow kRotateRow(EDIT_ROTATE,
    GeometryActionTable::ConstructWithPreselection<RotatePatternAction>());

double DirectionFrom(Point2D const& base, Point2D const& p)
{
    return std::atan2(p.Y() - base.Y(), p.X() - base.X());
}

} // namespace

RotatePatternAction::RotatePatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort, PatternListPtr preselection)
    : TransformPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort), std::move(preselection))
{
}

RotatePatternAction::~RotatePatternAction() = default;

int RotatePatternAction::GetActionType() const
{
    return kActionType;
}

void RotatePatternAction::CalcTransformMatrix()
{
    // The first step starts from the coinciding base and current points, whose angle is 0, so
    // the steps add up to the direction of the cursor seen from the base point.
    m_stepMatrix.Reset();
    m_stepMatrix.SetRotateBy(m_basePt, DirectionFrom(m_basePt, m_curPt) - DirectionFrom(m_basePt, m_prevPt));
}

std::string RotatePatternAction::GetTransformCmdName()
{
    return GeometryText::TranslateString(GeometryText::RotatePatternName);
}

int RotatePatternAction::GetPromptMsgID()
{
    switch (m_iStep) {
    case 0:
    case 2:
        return EditActionText::RotateBasePoint;
    case 1:
        return EditActionText::RotateAngle;
    default:
        return -1;
    }
}

} // namespace Quorvant
