/*
 * Supplies what is special to copying in a two-click preview action: a translation as the step,
 * the prompts, and a commit that turns the previewed copies into one undoable command. The table
 * row at file scope ties the action to EDIT_COPY during static initialization.
 */
#include "geometryfeature/editor/CopyPatternAction.h"

#include "geometryfeature/editor/CopyPatternCommand.h"
#include "geometryfeature/editor/EditActionText.h"
#include "geometryfeature/editor/GeometryActionTable.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {
namespace {

const GeometryActionTable::EditRow kCopyRow(EDIT_COPY,
    GeometryActionTable::ConstructWithPreselection<CopyPatternAction>());

} // namespace

CopyPatternAction::CopyPatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
    boost::shared_ptr<GlViewPort> viewPort, PatternListPtr preselection)
    : PatternPreviewActionBase(std::move(patterns), std::move(loops), std::move(viewPort), std::move(preselection))
{
    // A picker that is already confirmed needs no picking, so the first prompt asks for the base
    // point at once.
    if (m_picker.State() == kConfirmed)
        m_iPromptID = EditActionText::CopyBasePoint;
}

CopyPatternAction::~CopyPatternAction() = default;

int CopyPatternAction::GetActionType() const
{
    return kActionType;
}

void CopyPatternAction::ComputeStepMatrix()
{
    SetTranslationStep();
}

int CopyPatternAction::PromptAfterFirstClick()
{
    return EditActionText::CopyNewLocation;
}

int CopyPatternAction::PromptAfterSecondClick()
{
    return EditActionText::CopyBasePoint;
}

void CopyPatternAction::Commit()
{
    // The command is run here first and only then given to the manager, so what the manager
    // receives is already done.
    auto command = boost::make_shared<CopyPatternCommand>(GetEditorData(), m_pPatList, m_pPatternLoopList, m_pCopies);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    SwitchToSelectAction(m_pCopies);
}

} // namespace Quorvant
