/*
 * Runs a two-click transform on the selected placements and leaves the mouse to the pre-selection
 * while nothing is selected. The first click clones the selection, pointer moves multiply the
 * clones by small step matrices, and the second click files one command that takes the clones'
 * states over into the sheet's placements. Until then the sheet's own objects stay as they were.
 */
#include "partlayout/editor/TransformPartPlacementActionBase.h"

#include "partlayout/editor/TransformPartPlacementCommand.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

TransformPartPlacementActionBase::TransformPartPlacementActionBase(IMaterialSizePtr matSize,
                                                                   PartPlacementListPtr partPmts,
                                                                   PartInstanceListPtr partInsts,
                                                                   PartPlacementListPtr intersectPartPmts,
                                                                   boost::shared_ptr<GlViewPort> viewPort,
                                                                   IDisDetectBar* disDetectBar)
    : PreSelectPartPlacementAction(std::move(matSize), std::move(partPmts), std::move(partInsts),
                                   std::move(intersectPartPmts), std::move(viewPort), disDetectBar),
      m_pNewPartPmts(boost::make_shared<PartPlacementList>())
{
}

TransformPartPlacementActionBase::~TransformPartPlacementActionBase() = default;

int TransformPartPlacementActionBase::LButtonDown(double& x, double& y)
{
    if (m_pSelectedPartPmts->empty())
        return PreSelectPartPlacementAction::LButtonDown(x, y);
    Point2D const at(x, y);
    switch (m_iTransState) {
    // State 2 is treated like state 0, so a click after a commit begins a new transform from the
    // placements' present state.
    case 0:
    case 2:
        m_iTransState = 1;
        m_iPromptID = GetTransformPromptID();
        // All three points start at the click, so the first move measures its step from the base
        // point.
        m_basePt = m_refPt = m_curPt = at;
        UpdateTransformMat();
        m_pNewPartPmts->clear();
        // The clones are stored in the order of the selection, since the command later pairs the
        // two lists by index.
        for (PartPlacementPtr const& partPmt : *m_pSelectedPartPmts) {
            PartPlacementPtr copy;
            partPmt->CopyTo(copy);
            m_pNewPartPmts->push_back(copy);
        }
        break;
    case 1:
        Commit(at);
        break;
    default:
        break;
    }
    return 1;
}

void TransformPartPlacementActionBase::Commit(const Point2D& at)
{
    m_iTransState = 2;
    m_iPromptID = GetTransformPromptID();
    m_curPt = at;
    // With the reference point back at the base, the matrix spans the whole transform instead of
    // the last step. It is not multiplied into the clones, which have already gathered their steps
    // in MovePoint.
    m_refPt = m_basePt;
    UpdateTransformMat();
    CommitPlacementEdit(boost::make_shared<TransformPartPlacementCommand>(GetTransformName(), GetEditorData(),
                                                                          m_pPartPmts, *m_pSelectedPartPmts,
                                                                          *m_pNewPartPmts),
                        false);
    SendMessage2EnterPartPlacementSelectAction(m_pSelectedPartPmts.get());
}

int TransformPartPlacementActionBase::MovePoint(double& x, double& y)
{
    if (m_pSelectedPartPmts->empty())
        return PreSelectPartPlacementAction::MovePoint(x, y);
    switch (m_iTransState) {
    case 0:
        m_iPromptID = GetTransformPromptID();
        break;
    case 1:
        // The old pointer position must be saved before the new one overwrites it, because the
        // clones accumulate steps. In a rotation, pointer directions of 10, 25 and 45 degrees give
        // steps of 15 and 20, and the clones have then turned by 35.
        m_refPt = m_curPt;
        m_curPt = Point2D(x, y);
        UpdateTransformMat();
        for (PartPlacementPtr const& copy : *m_pNewPartPmts) {
            Matrix2D matrix = copy->GetMatrix();
            matrix *= m_transMat;
            copy->SetMatrix(matrix);
        }
        break;
    default:
        break;
    }
    return 1;
}

int TransformPartPlacementActionBase::LButtonUp(double& x, double& y)
{
    // With a selection present, button releases belong to the transform clicks and must not reach
    // the pre-selection, which could change what is selected.
    if (!m_pSelectedPartPmts->empty())
        return 1;
    PreSelectPartPlacementAction::LButtonUp(x, y);
    if (!m_pSelectedPartPmts->empty())
        m_iPromptID = GetTransformPromptID();
    return 1;
}

void TransformPartPlacementActionBase::UpdateForUndoRedo()
{
    // A selection that is still on the sheet survives undo and redo. Otherwise the clones go
    // together with the selection, as they are matched to it by position.
    if (!SelectionLeftTheSheet())
        return;
    m_pSelectedPartPmts->clear();
    m_pNewPartPmts->clear();
    m_pActivePartPmts->clear();
    m_iTransState = 0;
    m_iPromptID = SelectPartPrompt;
}

} // namespace Quorvant
