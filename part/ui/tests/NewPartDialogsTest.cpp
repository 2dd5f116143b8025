// The two new-part dialogs on screen: the part "Part Information" builds (name, empty
// geometry, one CAM data set of the configuration), the configuration text and its choice
// through "..." (a chooser answering for the expert library's), a configuration that is gone,
// no default configuration; the drawing dialog's preview of a capitalised DXF, a text file
// and a DWG that leave it, and the ids it returns.
#include "PartDialogSupport.h"

#include "drawwrapper/GlViewPort.h"
#include "expertlib/ui/CamConfigSelectDlg.h"
#include "geometrybase/ui/LineArc2DStaticControl.h"
#include "part/ui/NewPartDlg.h"
#include "part/ui/NewPartFromDxfDwgDlg.h"
#include "part/ui/tests/DrawingDialogSupport.h"
#include "testsupport/TempDir.h"

#include <wx/generic/filectrlg.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>

namespace Quorvant {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

// A chooser that answers with the id (or cancels) and remembers what it was preset with.
struct ScriptedChooser {
    // When false, the chooser reports a cancel and leaves the caller's id untouched.
    bool ok = true;
    int64_t answer = -1;
    // One entry for each call, cancelled ones included, as the preset is noted before the answer
    // is given.
    std::vector<int64_t> presets;

    // The returned function refers to this object, so a test can change ok and answer between
    // clicks without setting the chooser again. The object must live as long as the dialog may
    // call it.
    CamParamChoice::Chooser Get()
    {
        return [this](wxWindow*, int64_t current, int64_t& chosen) {
            presets.push_back(current);
            if (ok)
                chosen = answer;
            return ok;
        };
    }
};

wxString ValueOf(wxWindow* parent, int id)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(DialogBuilder::FindControl(parent, id));
    return edit ? edit->GetValue() : wxString("<no edit>");
}

using NewPartDialog = PartDialogTest;

// Opens the dialog, changes nothing and presses OK, then checks each piece of the part that
// results. The configuration id is -1 until the dialog opens, because the default is taken during
// its initialisation.
TEST_F(NewPartDialog, ConfirmedUnchangedGivesAnEmptyPartOfTheDefaultConfiguration)
{
    int64_t const dfl = Default()->GetParamConfigID();
    // If the library's default were -1 too, the checks before and after opening could not be told
    // apart.
    ASSERT_NE(dfl, -1);
    NewPartDlg dialog;
    EXPECT_EQ(dialog.GetParamConfigID(), -1) << "before it opens";
    int const code = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTitle(), "Part Information");
        EXPECT_EQ(ValueOf(&dialog, NewPartDlg::NameID), "New Part");
        EXPECT_EQ(ValueOf(&dialog, NewPartDlg::ConfigTextID), wxString::FromUTF8(TextOf(dfl)));
        EXPECT_EQ(dialog.GetBackgroundColour(), wxColour(239, 247, 253));
        EXPECT_FALSE(dialog.GetPart()) << "nothing before OK";
        Click(&dialog, 1);
    });
    EXPECT_EQ(code, wxID_OK);
    PartPtr const part = dialog.GetPart();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->GetName(), "New Part");
    ASSERT_TRUE(part->GetCadData());
    EXPECT_TRUE(part->GetCadData()->GetPatternList()->empty());
    EXPECT_TRUE(part->GetCadData()->GetPatternLoopList()->empty());
    ASSERT_TRUE(part->GetCamDataList());
    ASSERT_EQ(part->GetCamDataList()->size(), 1u);
    PartCamDataPtr const set = part->GetCamDataList()->at(0);
    EXPECT_EQ(set->GetParamConfigID(), dfl);
    // A set without features may have no list at all or an empty one; both are accepted.
    EXPECT_TRUE(!set->GetLoopFeatureList() || set->GetLoopFeatureList()->empty());
    EXPECT_EQ(part->GetCreateTime(), 0);
    EXPECT_EQ(part->GetModifyTime(), 0);
    // The counts cannot be negative, so a sum of 0 means that neither warning was given.
    EXPECT_EQ(Warned("43271") + Warned("87136"), 0);
}

// An empty name and one with outer spaces and a letter outside ASCII must both come through OK
// unchanged, which shows that nothing is trimmed and that the UTF-8 conversion keeps the letter.
TEST_F(NewPartDialog, TheNameIsTakenAsTypedAndCancelGivesNoPart)
{
    for (wxString const& name : {wxString(""), wxString::FromUTF8("  Flansch Ø40 ")}) {
        NewPartDlg dialog;
        RunModal(dialog, [&] {
            SetText(&dialog, NewPartDlg::NameID, name);
            Click(&dialog, 1);
        });
        ASSERT_TRUE(dialog.GetPart());
        EXPECT_EQ(dialog.GetPart()->GetName(), name.utf8_string());
    }
    NewPartDlg cancelled;
    EXPECT_EQ(RunModal(cancelled, [&] { Click(&cancelled, 2); }), wxID_CANCEL);
    EXPECT_FALSE(cancelled.GetPart());
}

// Three clicks on "..." in one session: a valid choice, an id the library lacks, and a cancel.
// Only the first may change the text and the id, and OK must then build the part with that first
// choice.
TEST_F(NewPartDialog, DotsChooseAConfigurationAndOneThatIsGoneChangesNothing)
{
    int64_t const dfl = Default()->GetParamConfigID();
    NewPartDlg dialog;
    ScriptedChooser chooser;
    dialog.SetChooser(chooser.Get());
    RunModal(dialog, [&] {
        chooser.answer = kFastConfig;
        Click(&dialog, NewPartDlg::SelectID);
        EXPECT_EQ(ValueOf(&dialog, NewPartDlg::ConfigTextID), "Fast(Laser 3015)");
        EXPECT_EQ(dialog.GetParamConfigID(), kFastConfig);

        chooser.answer = 777777; // no such configuration
        Click(&dialog, NewPartDlg::SelectID);
        EXPECT_EQ(Warned("87136"), 1);
        EXPECT_EQ(ValueOf(&dialog, NewPartDlg::ConfigTextID), "Fast(Laser 3015)");
        EXPECT_EQ(dialog.GetParamConfigID(), kFastConfig);

        chooser.ok = false;
        // The default differs from the current configuration, so a cancel that was wrongly taken
        // as an answer would show.
        chooser.answer = dfl;
        Click(&dialog, NewPartDlg::SelectID);
        EXPECT_EQ(dialog.GetParamConfigID(), kFastConfig) << "cancel changes nothing";
        Click(&dialog, 1);
    });
    // Each call is preset with the configuration in force at that moment: first the default, then
    // "Fast", and "Fast" again because the missing id was not taken over.
    EXPECT_EQ(chooser.presets, (std::vector<int64_t>{dfl, kFastConfig, kFastConfig}));
    ASSERT_TRUE(dialog.GetPart());
    EXPECT_EQ(dialog.GetPart()->GetCamDataList()->at(0)->GetParamConfigID(), kFastConfig);
}

// No scripted chooser is set here, so the click opens the real selection dialog.
TEST_F(NewPartDialog, DotsOpenTheExpertLibrarysChooserPresetWithTheCurrentConfiguration)
{
    int64_t const dfl = Default()->GetParamConfigID();
    NewPartDlg dialog;
    RunModal(dialog, [&] {
        // Starts at a value that is neither the default's id nor the -1 of "no configuration", so
        // the later check fails if the inner dialog is never reached.
        int64_t preset = -2;
        // The click does not return until the inner modal dialog ends. The second function is
        // therefore given along with it, to read the preset and then close that dialog.
        EXPECT_TRUE(AnswerModal<CamConfigSelectDlg>([&] { Click(&dialog, NewPartDlg::SelectID); },
                                                    [&](CamConfigSelectDlg& chooser) {
                                                        preset = chooser.GetParamConfigID();
                                                        chooser.EndModal(2);
                                                    }));
        EXPECT_EQ(preset, dfl);
        EXPECT_EQ(dialog.GetParamConfigID(), dfl) << "cancelled";
        Click(&dialog, 2);
    });
}

TEST_F(NewPartDialog, WithoutADefaultConfigurationItWarnsAndStillBuildsThePart)
{
    // Has to come before the dialog opens, since the default is read while it initialises.
    DropDefaultConfig();
    NewPartDlg dialog;
    RunModal(dialog, [&] {
        EXPECT_EQ(Warned("43271"), 1);
        EXPECT_EQ(ValueOf(&dialog, NewPartDlg::ConfigTextID), "");
        Click(&dialog, 1);
    });
    ASSERT_TRUE(dialog.GetPart());
    EXPECT_EQ(dialog.GetPart()->GetCamDataList()->at(0)->GetParamConfigID(), -1);
}

// Provides a folder with three kinds of file: a readable drawing whose extension is in capitals, a
// .dwg that holds only text, and a file that is no drawing.
class NewPartFromDrawing : public PartDialogTest {
protected:
    NewPartFromDrawing()
    {
        fs::copy_file(FixturePath("dxf/square-lines.dxf"), m_dir.Path() / "square-lines.DXF");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before a dialog looks at it.
        std::ofstream(m_dir.Path() / "plate.dwg") << "AC1027 not a drawing we can read";
        std::ofstream(m_dir.Path() / "notes.txt") << "text";
    }

    TempDir m_dir;
};

// Shows the one readable drawing first and keeps its list. The other two files must then leave
// that same list in the preview, as the pointer comparisons check. OK is pressed with the
// unreadable drawing selected, and its path must still be returned.
TEST_F(NewPartFromDrawing, TheSelectedDrawingIsPreviewedAndOthersLeaveThePicture)
{
    DefaultParamConfigPtr const dfl = Default();
    NewPartFromDxfDwgDlg dialog;
    EXPECT_EQ(dialog.GetParamConfigID(), -1) << "before it opens";
    EXPECT_EQ(dialog.GetFlags(), 0x1004u);
    EXPECT_FALSE(dialog.IsMultiSelect());
    // Set before the dialog runs, so that the files can be found by name in its list.
    ASSERT_TRUE(dialog.SetDirectory(m_dir.Path().string()));
    LineArc2DStaticControl* preview = dialog.GetPreview();
    int const code = RunModal(dialog, [&] {
        EXPECT_EQ(preview->GetId(), NewPartFromDxfDwgDlg::PreviewID);
        EXPECT_EQ(ValueOf(dialog.GetParamPanel(), NewPartFromDxfDwgDlg::ConfigTextID),
                  wxString::FromUTF8(TextOf(dfl->GetParamConfigID())));
        EXPECT_EQ(dialog.GetParamConfigID(), dfl->GetParamConfigID()) << "the default, not -1";
        EXPECT_EQ(dialog.GetExpLibItemID(), dfl->GetExpLibItemID());
        ASSERT_TRUE(preview->GetViewPort());
        EXPECT_FALSE(preview->Preview().GetSolidLineArc2Ds()) << "nothing drawn on opening";

        SelectAlone(dialog, "square-lines.DXF");
        LineArc2DListPtr const square = preview->Preview().GetSolidLineArc2Ds();
        ASSERT_TRUE(square) << "the extension is compared without case";
        EXPECT_EQ(square->size(), 4u);

        // Calls the dialog's file change handler directly with the path, without going through the
        // list.
        dialog.OnFileNameChange((m_dir.Path() / "notes.txt").string());
        EXPECT_EQ(preview->Preview().GetSolidLineArc2Ds(), square) << "another kind of file";
        SelectAlone(dialog, "plate.dwg");
        EXPECT_EQ(preview->Preview().GetSolidLineArc2Ds(), square) << "a drawing the reader refuses";
        EXPECT_EQ(Warned("34583") + Warned("91476"), 0);
        Click(&dialog, wxID_OK);
    });
    EXPECT_EQ(code, wxID_OK);
    EXPECT_EQ(fs::path(dialog.GetPathName()).filename(), "plate.dwg") << "the path still comes back";
    // The dialog object still exists after the modal run, so its preview can be asked; its
    // viewport must no longer be tied to a window.
    EXPECT_FALSE(preview->GetViewPort()->GetWnd()) << "the viewport is released on close";
}

// A choice must set the configuration id and the library item it belongs to together, and a
// missing configuration must leave both as they were. A second dialog covers the library without a
// default.
TEST_F(NewPartFromDrawing, DotsSetBothIdsAndMissingConfigurationsAreReported)
{
    NewPartFromDxfDwgDlg dialog;
    ScriptedChooser chooser;
    dialog.SetChooser(chooser.Get());
    RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetParamPanel()->FindWindow(NewPartFromDxfDwgDlg::SelectID)->GetLabel(), "...");
        chooser.answer = kFastConfig;
        // The click is sent to the panel, as the button belongs to it and the dialog binds its
        // handler there.
        Click(dialog.GetParamPanel(), NewPartFromDxfDwgDlg::SelectID);
        EXPECT_EQ(ValueOf(dialog.GetParamPanel(), NewPartFromDxfDwgDlg::ConfigTextID), "Fast(Laser 3015)");
        EXPECT_EQ(dialog.GetParamConfigID(), kFastConfig);
        EXPECT_EQ(dialog.GetExpLibItemID(), kLaserItem);

        chooser.answer = 777777;
        Click(dialog.GetParamPanel(), NewPartFromDxfDwgDlg::SelectID);
        EXPECT_EQ(Warned("91476"), 1);
        EXPECT_EQ(dialog.GetParamConfigID(), kFastConfig);
        EXPECT_EQ(dialog.GetExpLibItemID(), kLaserItem);
        Click(&dialog, wxID_CANCEL);
    });

    // The first dialog has already taken its default, so a new one is needed to see the effect.
    DropDefaultConfig();
    NewPartFromDxfDwgDlg without;
    RunModal(without, [&] {
        EXPECT_EQ(Warned("34583"), 1);
        EXPECT_EQ(ValueOf(without.GetParamPanel(), NewPartFromDxfDwgDlg::ConfigTextID), "");
        EXPECT_EQ(without.GetParamConfigID(), -1);
        Click(&without, wxID_CANCEL);
    });
}

} // namespace
} // namespace Quorvant
