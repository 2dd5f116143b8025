#include "partlayout/tests/support/editor/EditorHarness.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "cutfeature/tests/support/CutRules.h"
#include "drawwrapper/GlViewPort.h"
#include "expertlib/DefaultParamConfig.h"
#include "expertlib/ParamConfigLoader.h"
#include "materiallib/RectMaterial.h"
#include "uilib/UiMessages.h"
#include "uilib/ValInputMgr.h"
#include "utility/ResourceModule.h"
#include "testsupport/TestPaths.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace Quorvant::Testing {

EditorHarness::EditorHarness()
    : m_messenger(std::make_shared<RecordingSheetMessenger>()),
      m_warning(std::make_shared<RecordingIntersectionWarning>()), m_bars(std::make_shared<RecordingBarFactory>()),
      m_messengerScope(m_messenger), m_warningScope(m_warning), m_barScope(m_bars)
{
    QvFolderHelper::SetProductPath(m_install.Root());
    // The texts and templates of the resource module, as the program has them.
    if (!ResourceModule::IsLoaded() && !ResourceModule::Load(BinDir().string()))
        ADD_FAILURE() << ResourceModule::LastError();
    // Each database that fails to open is reported as a non-fatal failure, so the test is marked
    // failed but the construction goes on.
    for (DBOpenFailure const& failure : DataBaseMgr::GetInstance()->InitDB())
        ADD_FAILURE() << failure.path << ": " << failure.detail;
    m_config = CutRules::Config();
    // Without a default configuration the parent ID simply stays as it was.
    if (DefaultParamConfigPtr dfl = ParamConfigLoader::LoadDflParamConfig(DataBaseMgr::GetInstance()->GetExpLibDBConnect()))
        m_config->SetParentID(dfl->GetExpLibItemID());

    ResizeView(kPixelsX, kPixelsY);
    // The lambda captures this, so the destructor has to remove the provider from the singleton
    // before the harness is gone.
    ValInputMgr::GetInstance()->SetKeyStateProvider([this] { return m_ctrl; });

    auto matSize = boost::make_shared<RectMaterial>();
    matSize->SetWidth(SheetFixture::SheetWidth);
    matSize->SetHeight(SheetFixture::SheetHeight);
    m_editor = boost::make_shared<PartLayoutEditor>(ViewPort());
    m_editor->SetMatSize(matSize);
    m_editor->SetIntersectingPartPmts(boost::make_shared<PartPlacementList>());
    m_editor->SetParamConfig(m_config);
    // Needs the editor, so it comes last.
    ResetSheetData();
}

// The editor goes first, while the databases and the key state provider are still in place. The
// databases are closed before their manager is released, and the product path is emptied at the
// end.
EditorHarness::~EditorHarness()
{
    m_editor.reset();
    ValInputMgr::GetInstance()->SetKeyStateProvider(nullptr);
    DataBaseMgr::GetInstance()->CloseDB();
    DataBaseMgr::ReleaseInstance();
    QvFolderHelper::SetProductPath({});
}

// Call this after changing the placements of the sheet: the instances are a separate list built
// from them, and the editor keeps the old one until it is handed the new.
void EditorHarness::ResetSheetData()
{
    m_instances = m_sheet.Instances();
    m_editor->SetPartPmts(m_sheet.Placements());
    m_editor->SetPartInsts(m_instances);
}

void EditorHarness::ResizeView(int width, int height)
{
    if (auto viewPort = ViewPort())
        viewPort->SetDrawingArea(width, width, height, 0, 0);
}

int EditorHarness::Move(double x, double y)
{
    return m_editor->MovePoint(x, y);
}

int EditorHarness::Down(double x, double y)
{
    return m_editor->LButtonDown(x, y);
}

int EditorHarness::Up(double x, double y)
{
    return m_editor->LButtonUp(x, y);
}

// Only the result of the release is returned, and no move comes first, unlike in Pick.
int EditorHarness::Click(double x, double y)
{
    Down(x, y);
    return Up(x, y);
}

// Presses at a and releases at b. Different points make a drag with a move in between; equal
// points make a plain click. The former Ctrl state is put back afterwards.
void EditorHarness::Pick(Point2D a, Point2D b, bool ctrl)
{
    bool const held = m_ctrl;
    m_ctrl = ctrl;
    Move(a.X(), a.Y());
    Down(a.X(), a.Y());
    if (!(a == b))
        Move(b.X(), b.Y());
    Up(b.X(), b.Y());
    m_ctrl = held;
}

// Ctrl is held for both press and release, and the result is that of the press.
int EditorHarness::Key(unsigned vk, bool ctrl)
{
    bool const held = m_ctrl;
    m_ctrl = ctrl;
    int const result = m_editor->OnKeyDown(vk, 1, 0);
    m_editor->OnKeyUp(vk, 1, 0);
    m_ctrl = held;
    return result;
}

boost::shared_ptr<HeldPlacementSelection> EditorHarness::Hold(std::vector<PartPlacementPtr> const& partPmts)
{
    auto held = boost::make_shared<HeldPlacementSelection>(m_editor->GetMatSize(), m_editor->GetPartPmts(),
                                                           m_editor->GetPartInsts(),
                                                           m_editor->GetIntersectingPartPmts(), ViewPort());
    // The selection is filled before the object becomes the editor's action. The factory in the
    // row returns this same object, which the check at the end confirms.
    held->selection->assign(partPmts.begin(), partPmts.end());
    // A row of a code no sheet action has, for this one call.
    constexpr int kHoldCode = 9990;
    PartLayoutActionTable::ScopedRow row(kHoldCode, {[held](SheetActionInputs const&) { return held; }, {}});
    m_editor->SetEditAction(kHoldCode);
    EXPECT_EQ(m_editor->GetActionObject(), held);
    return held;
}

CommandList& EditorHarness::Undos()
{
    return *m_bed.Commands().GetUndoCommands();
}

CommandList& EditorHarness::Redos()
{
    return *m_bed.Commands().GetRedoCommands();
}

// The assertion leaves only this method when there is nothing to undo; the calling test runs on
// with a fatal failure recorded. The action is updated after the command has been undone, so it
// sees the restored state.
void EditorHarness::Undo()
{
    ASSERT_FALSE(Undos().empty());
    m_bed.Commands().Undo(Undos().back());
    m_editor->UpdateActionForUndoRedo();
}

void EditorHarness::Redo()
{
    ASSERT_FALSE(Redos().empty());
    m_bed.Commands().Redo(Redos().back());
    m_editor->UpdateActionForUndoRedo();
}

// Returns -1 when no prompt has been recorded.
int EditorHarness::LastPrompt()
{
    std::vector<int> const ids = Prompts().Ids();
    return ids.empty() ? -1 : ids.back();
}

// Also handles messages that are posted while it runs, since the queue is checked again on each
// pass. The returned count includes messages of other kinds, which are dropped without effect.
int EditorHarness::Drain()
{
    int handled = 0;
    while (!m_messenger->Pending().empty()) {
        // A copy, because the next line removes the entry from the queue.
        SheetMessage const post = m_messenger->Pending().front();
        m_messenger->Pending().pop_front();
        ++handled;
        if (post.message == UiMessage::SheetEnterSelectAction) {
            // Index 0 is a filler that the range check never reaches: wParam 2 starts action 110,
            // and values outside 1 to 3 start nothing.
            int const codes[] = {0, 118, 110, 119};
            if (post.wParam >= 1 && post.wParam <= 3)
                m_editor->SetEditAction(codes[post.wParam]);
        } else if (post.message == UiMessage::SheetSelectPlacements) {
            // IDs without a placement on the sheet are skipped, so the preselection may be empty
            // and the select action still starts.
            auto found = boost::make_shared<PartPlacementList>();
            for (std::int64_t id : post.ids)
                if (PartPlacementPtr partPmt = m_sheet.Placements()->GetPartPlacementByID(id))
                    found->push_back(partPmt);
            m_editor->StartPartPlacementSelectAction_andPreSelect(found);
        }
    }
    return handled;
}

} // namespace Quorvant::Testing
