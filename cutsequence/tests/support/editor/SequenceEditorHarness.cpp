/*
 * Drives a sequence editor without a user: mouse and key calls go straight to the editor, while
 * Ctrl is a flag that the editor's key-state query reads back. The constructor prepares
 * configuration, view and key provider before it makes the editor, and MakeEditor can replace that
 * editor later over the same sheet and configuration. Undo and redo run through the test bed's
 * command manager, after which the editor is told to update its action.
 */
#include "cutsequence/tests/support/editor/SequenceEditorHarness.h"

#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/LeadAssignmentRule.h"
#include "geometryfeature/editor/ViewportKeys.h"
#include "testsupport/TestPaths.h"
#include "uilib/IAction.h"
#include "uilib/ValInputMgr.h"
#include "utility/ResourceModule.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace Quorvant::Testing {

SequenceEditorHarness::SequenceEditorHarness(SeqSheetFixture::Leads leads) : SequenceEditorHarness(leads, {}) {}

// Members are built in the header's order, so the recorders exist before the scopes that install
// them, and the scopes end before the harness lets go of the recorders.
SequenceEditorHarness::SequenceEditorHarness(SeqSheetFixture::Leads leads,
                                             const std::function<void(SeqSheetFixture&)>& placeMore)
    : m_sheet(leads, placeMore), m_messenger(std::make_shared<RecordingSheetMessenger>()),
      m_bars(std::make_shared<RecordingSequenceBarFactory>()), m_messengerScope(m_messenger), m_barScope(m_bars)
{
    // Loaded once per process. A failed load marks the test as failed but lets construction go on,
    // since a fatal assertion cannot return from a constructor.
    if (!ResourceModule::IsLoaded() && !ResourceModule::Load(BinDir().string()))
        ADD_FAILURE() << ResourceModule::LastError();
    m_config = boost::make_shared<ParamConfig>();
    m_config->push_back(boost::make_shared<LeadAssignmentRule>());
    auto rule = boost::make_shared<CutSequenceGenerationRule>();
    rule->SetStartCorner(RECT_LEFT_BOTTOM);
    m_config->push_back(rule);
    ResizeView(kPixelsX, kPixelsY);
    if (auto viewPort = ViewPort())
        ViewportKeys::Register(viewPort, m_bed.GetViewKey());
    // The flag is read at each query, so a change of m_ctrl takes effect without setting the
    // provider again.
    ValInputMgr::GetInstance()->SetKeyStateProvider([this] { return m_ctrl; });
    MakeEditor(nullptr);
}

SequenceEditorHarness::~SequenceEditorHarness()
{
    // The editor goes first, while the view and the provider it was made with are still in place.
    // The provider must then be cleared because it captures this and the manager outlives the
    // harness.
    m_editor.reset();
    ValInputMgr::GetInstance()->SetKeyStateProvider(nullptr);
    if (auto viewPort = ViewPort())
        ViewportKeys::Unregister(viewPort);
}

void SequenceEditorHarness::MakeEditor(SequenceActionRegistryPtr registry)
{
    // Taken before the old editor is replaced, so a list handed over by SetSequences carries on
    // into the new editor; only the first editor starts from the sheet's own.
    CutSequenceListPtr const sequences = m_editor ? m_editor->GetCutSeqs() : m_sheet.Sequences();
    m_editor = boost::make_shared<SequenceEditor>(ViewPort(), std::move(registry));
    m_editor->SetMatSize(SeqSheetFixture::SheetSize());
    m_editor->SetPartLayoutData(m_sheet.LayoutData());
    m_editor->SetCutSeqs(sequences);
    m_editor->SetParamConfig(m_config);
}

void SequenceEditorHarness::UseRegistry(SequenceActionRegistryPtr registry)
{
    MakeEditor(std::move(registry));
}

void SequenceEditorHarness::RemoveSequenceRule()
{
    // Edits the shared configuration in place, so editors made later lack the rule too; null
    // entries stay.
    m_config->erase(std::remove_if(m_config->begin(), m_config->end(),
                                   [](ParamConfigItemPtr const& item) {
                                       return item && item->GetParamConfigItemType() == PARAMCONFIG_ITEM_SEQUENCE;
                                   }),
                    m_config->end());
}

void SequenceEditorHarness::ResizeView(int width, int height)
{
    // The first argument is the width in world units: 1000 pixels show 3000 units.
    if (auto viewPort = ViewPort())
        viewPort->SetDrawingArea(width * 3.0, width, height, 0, 0);
}

int SequenceEditorHarness::Move(double x, double y)
{
    return m_editor->MovePoint(x, y);
}

int SequenceEditorHarness::Down(double x, double y)
{
    return m_editor->LButtonDown(x, y);
}

int SequenceEditorHarness::Up(double x, double y)
{
    return m_editor->LButtonUp(x, y);
}

void SequenceEditorHarness::Click(const Point2D& at, bool ctrl)
{
    // The earlier state is put back afterwards. During the click the argument alone decides, so
    // Ctrl set by SetCtrl counts as released unless ctrl is true.
    bool const held = m_ctrl;
    m_ctrl = ctrl;
    Move(at.X(), at.Y());
    Down(at.X(), at.Y());
    Up(at.X(), at.Y());
    m_ctrl = held;
}

int SequenceEditorHarness::Key(unsigned vk, bool ctrl)
{
    bool const held = m_ctrl;
    m_ctrl = ctrl;
    // Only the key-down result is returned; that of the key-up is dropped.
    int const result = m_editor->OnKeyDown(vk, 1, 0);
    m_editor->OnKeyUp(vk, 1, 0);
    m_ctrl = held;
    return result;
}

int SequenceEditorHarness::CurrentType()
{
    boost::shared_ptr<IAction> const action = m_editor->GetActionObject();
    return action ? action->GetActionType() : -1;
}

int SequenceEditorHarness::LastPrompt()
{
    std::vector<int> const ids = Prompts().Ids();
    return ids.empty() ? -1 : ids.back();
}

std::vector<std::string> SequenceEditorHarness::UndoNames()
{
    std::vector<std::string> names;
    for (auto const& command : *m_bed.Commands().GetUndoCommands())
        names.push_back(command->GetCommandName());
    return names;
}

std::set<COLORREF> SequenceEditorHarness::DrawnColours()
{
    std::set<COLORREF> colours;
    // Drawing happens inside the capture and must return 1; repeated colours merge in the set.
    for (FeedbackPrimitive const& prim :
         CaptureColouredFeedback([&] { EXPECT_EQ(Editor().GetActionObject()->DrawBeforeFinish(), 1); }))
        colours.insert(prim.color);
    return colours;
}

void SequenceEditorHarness::Undo()
{
    auto undos = m_bed.Commands().GetUndoCommands();
    // On an empty list this fails the test and leaves the method, so back() is not reached; the
    // calling test itself runs on.
    ASSERT_FALSE(undos->empty());
    m_bed.Commands().Undo(undos->back());
    m_editor->UpdateActionForUndoRedo();
}

void SequenceEditorHarness::Redo()
{
    auto redos = m_bed.Commands().GetRedoCommands();
    ASSERT_FALSE(redos->empty());
    m_bed.Commands().Redo(redos->back());
    m_editor->UpdateActionForUndoRedo();
}

} // namespace Quorvant::Testing
