// The sheet panes' identity: a pane's commands carry the editor name of the sheet actions,
// so that both land in one undo history; without a view the key is none.
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/ui/panes/ShtLayoutPropBarBase.h"

#include <wx/frame.h>

#include <gtest/gtest.h>

namespace Quorvant {
namespace {

TEST(ShtLayoutPropBar, SharesTheSheetActionsEditorNameAndHasNoKeyWithoutAView)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "sheet");
    auto* pane = new ShtLayoutPropBarBase;
    ASSERT_TRUE(pane->Create(frame, wxID_ANY));
    pane->SetFrameWindow(frame);
    EditorData const data = pane->GetEditorData();
    EXPECT_EQ(data.GetEditorName(), PartLayoutActionBase::EditorName());
    EXPECT_FALSE(data.GetEditorName().empty());
    EXPECT_EQ(data.GetView(), ViewKeys::kNone);
    frame->Destroy();
}

} // namespace
} // namespace Quorvant
