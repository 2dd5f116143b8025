// The file dialog with a preview under Xvfb: the classic filter text, matching without case,
// the files listed per filter and after a folder change, the selection hook, the extra panel
// and the preview column.
#include "uilib/ui/QvPreviewFileDialog.h"

#include "geometrybase/ui/LineArc2DStaticControl.h"
#include "testsupport/TempDir.h"
#include "uilib/ui/tests/UiTestSupport.h"

#include <wx/generic/filectrlg.h>
#include <wx/panel.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace Quorvant {
namespace {

using namespace Testing;
namespace fs = std::filesystem;
using Names = std::vector<wxString>;

TEST(PreviewFileFilter, ParsesTheClassicTextAndMatchesWithoutCase)
{
    // Descriptions and pattern lists alternate between the bars, and semicolons split a list: this
    // text gives two entries, the first with two patterns.
    const auto filters = QvPreviewFileDialog::ParseFilter("DXF/DWG Files (*.dxf;*.dwg)|*.dxf;*.dwg|All (*.*)|*.*||");
    ASSERT_EQ(filters.size(), 2u) << "the trailing bars make no entry";
    EXPECT_EQ(filters[0].description, "DXF/DWG Files (*.dxf;*.dwg)");
    EXPECT_EQ(filters[0].patterns, (Names{"*.dxf", "*.dwg"}));
    EXPECT_EQ(filters[1].patterns, (Names{"*.*"}));
    EXPECT_TRUE(QvPreviewFileDialog::ParseFilter("").empty());
    // A text without any bar still gives an entry, with the text itself as its pattern; without
    // that entry the index would run past the end.
    EXPECT_EQ(QvPreviewFileDialog::ParseFilter("*.txt")[0].patterns, (Names{"*.txt"}));

    // The pattern must cover the whole name and its dot is literal: "plate.dxf.bak" goes on after
    // the match, "plate_dxf" and "dxf" have no dot before the extension.
    struct Case {
        const char* name;
        bool matches;
    } cases[] = {{"plate.dxf", true}, {"PLATE.DXF", true}, {"Plate.DwG", true}, {"plate.dxf.bak", false},
        {"plate_dxf", false}, {"dxf", false}};
    for (const Case& c : cases)
        EXPECT_EQ(QvPreviewFileDialog::Matches(c.name, filters[0].patterns), c.matches) << c.name;
}

class PreviewFileDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }
    // The extensions differ in case on purpose, so a listing that compared them exactly would lose
    // A.DXF and D.Dxf.
    PreviewFileDialogTest()
    {
        for (const char* name : {"A.DXF", "b.dxf", "c.txt"})
            std::ofstream(m_dir.Path() / name) << "x";
        fs::create_directory(m_dir.Path() / "sub");
        std::ofstream(m_dir.Path() / "sub" / "D.Dxf") << "x";
    }
    // Sorting makes the result independent of the list's own order. The comparison is by character
    // code, so ".." comes before "A.DXF", and capitals before small letters.
    static Names Listed(QvPreviewFileDialog& dialog)
    {
        Names names;
        wxFileListCtrl* list = dialog.GetFileCtrl()->GetFileList();
        for (long item = 0; item < list->GetItemCount(); ++item)
            names.push_back(list->GetItemText(item));
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir m_dir;
};

TEST_F(PreviewFileDialogTest, ListsTheMatchingFilesAndCallsTheHookOnSelection)
{
    QvPreviewFileDialog dialog(nullptr, "Open", "Drawings (*.dxf)|*.dxf|Texts (*.txt)|*.txt|", 0x1204,
        m_dir.Path().string());
    // The first filter is in force from the start: c.txt is left out, while the parent entry and
    // the folder stay whatever the pattern.
    EXPECT_EQ(Listed(dialog), (Names{"..", "A.DXF", "b.dxf", "sub"}));
    EXPECT_EQ(dialog.GetPreview()->GetMinSize().x, QvPreviewFileDialog::PreviewWidth);

    std::vector<std::string> hooked;
    dialog.SetSelectionHook([&](const std::string& path) { hooked.push_back(path); });
    wxPanel* extra = dialog.GetExtraPanel();
    EXPECT_EQ(dialog.GetExtraPanel(), extra) << "one panel";
    ASSERT_TRUE(ShowAndWait(&dialog));

    wxFileListCtrl* list = dialog.GetFileCtrl()->GetFileList();
    list->SetItemState(list->FindItem(-1, "b.dxf"), wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // Selecting the folder must leave the hook's record at the one path from b.dxf, which arrives
    // complete with its directory.
    list->SetItemState(list->FindItem(-1, "sub"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(hooked, (std::vector<std::string>{(m_dir.Path() / "b.dxf").string()})) << "a folder calls nothing";

    // Another filter, then another folder: each list is matched again.
    dialog.GetFileCtrl()->SetFilterIndex(1);
    // The test sends the filter event itself, so that the dialog's handler runs as it would after
    // a choice by the user.
    wxFileCtrlEvent filter(wxEVT_FILECTRL_FILTERCHANGED, dialog.GetFileCtrl(), dialog.GetFileCtrl()->GetId());
    dialog.GetFileCtrl()->GetEventHandler()->ProcessEvent(filter);
    EXPECT_EQ(Listed(dialog), (Names{"..", "c.txt", "sub"}));
    // No filter event follows this time: the folder change alone has to list the new files by
    // filter 0, which D.Dxf passes only without regard to case.
    dialog.GetFileCtrl()->SetFilterIndex(0);
    ASSERT_TRUE(dialog.SetDirectory((m_dir.Path() / "sub").string()));
    EXPECT_EQ(Listed(dialog), (Names{"..", "D.Dxf"}));
    dialog.Hide();
}

} // namespace
} // namespace Quorvant
