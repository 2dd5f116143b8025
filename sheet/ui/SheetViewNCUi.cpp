// The NC view's progress dialog (SheetProcessor::ViewNC, declared in SheetProcessor.h).
#include "sheet/SheetProcessor.h"

#include "basedata/ui/ProgressDlg.h"
#include "postprocessor/ui/NCViewBar.h"
#include "sheet/SheetTaskText.h"

#include <boost/make_shared.hpp>
#include <wx/app.h>

namespace Quorvant {

namespace {

// The frame's NC pane.
class FramePane : public NcViewPane {
public:
    // The pane only refers to the bar, so the bar must outlive it; ViewNC keeps the pane on its
    // stack for one FillNcPane call.
    explicit FramePane(NCViewBar& bar) : m_bar(bar) {}
    void InitBar(const std::string& sheetName, SequenceSimulateShapeListPtr simShapes,
                 std::shared_ptr<NCCodeData> codeData, MacRouterEditorPtr editor,
                 const std::string& ncFilePostfix) override
    {
        m_bar.InitBar(sheetName, std::move(simShapes), std::move(codeData), std::move(editor), ncFilePostfix);
    }
    void ShowBar(int show, int delay) override { m_bar.ShowBar(show != 0, delay != 0); }

private:
    NCViewBar& m_bar;
};

} // namespace

void SheetProcessor::ViewNC(const SheetPtr& sheet, const MacRouterEditorPtr& editor)
{
    if (!sheet)
        return;
    // The dialog and this function share the task: the dialog gets it for the run, and FillNcPane
    // reads it after ShowModal has returned.
    const GenNCTaskPtr task = boost::make_shared<GenNCTask>(sheet);
    ProgressDlg progress(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    progress.Init(SheetTaskText::TranslateString(SheetTaskText::GenNcTitle), task);
    progress.ShowModal();
    // A registered pane comes first; the frame's bar is only looked up without one, and when there
    // is no bar either, nothing is filled.
    if (NcViewPane::GetInstance()) {
        FillNcPane(*sheet, *task, editor);
    } else if (NCViewBar* bar = NCViewBar::GetInstance(nullptr)) {
        FramePane pane(*bar);
        FillNcPane(*sheet, *task, editor, &pane);
    }
}

} // namespace Quorvant
