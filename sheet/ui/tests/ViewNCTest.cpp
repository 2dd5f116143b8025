// The NC view end to end: the NC-generation task under the real progress dialog with the
// seeded sample driver, then the frame's pane filled with the sheet's name and the machine's
// NC file postfix and shown.
#include "sheet/tests/SheetTaskFixture.h"
#include "sheet/ui/tests/SheetUiSupport.h"

#include "sheet/AutoSeqTask.h"
#include "sheet/SheetProcessor.h"

#include <gtest/gtest.h>

namespace Quorvant {
namespace {

using namespace Testing;

class ViewNCTest : public WindowTestOf<SheetTaskTest> {};

} // namespace

TEST_F(ViewNCTest, TheSampleDriversCodeReachesThePane)
{
    Run(MakeTask<AutoSeqTask>());
    m_sheet->SetName("Blech 3");
    PaneSpy pane;
    SheetProcessor::ViewNC(m_sheet, MacRouterEditorPtr());
    const MachineParamPtr machine = SheetProcessor::LoadSheetMachine(*m_sheet);
    ASSERT_TRUE(machine);
    EXPECT_EQ(pane.calls, (std::vector<std::string>{"init Blech 3 " + machine->GetNCPostfix(), "show 1 0"}));
    ASSERT_TRUE(pane.code);
    ASSERT_FALSE(pane.code->GetNCRowList()->empty());
    EXPECT_EQ(pane.code->GetNCRowList()->front()->GetNCRow(), "%");
}

} // namespace Quorvant
