/*
 * Supplies what is particular to moving in the two-click transform: a translation as the step, the
 * command name and the prompts, while the base class holds the shared part.
 */
#include "geometryfeature/editor/MovePatternAction.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/editor/EditActionText.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"

namespace Quorvant {
namespace {

// Ties EDIT_MOVE to this action's constructor, preselection included; SetEditAction reaches the
// action through this row.
const GeometryActionTable::EditRow kMoveRow(EDIT_MOVE,
    GeometryActionTable::ConstructWithPreselection<MovePatternAction>());

} // namespace

MovePatternAction::MovePatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort, PatternListPtr preselection)
    : TransformPatternActionBase(std::move(patterns), std::move(loops), std::move(viewPort), std::move(preselection))
{
}

MovePatternAction::~MovePatternAction() = default;

int MovePatternAction::GetActionType() const
{
    return kActionType;
}

void MovePatternAction::CalcTransformMatrix()
{
    // Steps add up: from base (0,0) through (3,0) to (5,1) they are (3,0) and (2,1), together the
    // full move (5,1).
    SetTranslationStep();
}

std::string MovePatternAction::GetTransformCmdName()
{
    return GeometryText::TranslateString(GeometryText::MovePatternName);
}

int MovePatternAction::GetPromptMsgID()
{
    switch (m_iStep) {
    case 0:
    case 2:
        return EditActionText::MoveBasePoint;
    case 1:
        return EditActionText::MoveNewLocation;
    default:
        return -1;
    }
}

} // namespace Quorvant
