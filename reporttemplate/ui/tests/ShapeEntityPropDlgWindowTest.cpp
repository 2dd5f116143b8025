// The box, ellipse, line and picture property dialogs under Xvfb: each opens from its
// template with the controls of its table and the entity's values, and OK pressed from its
// event loop writes what was changed; the static picture's frame shows a chosen file at once.
#include "reporttemplate/dialogs/ui/BoxEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/DynImgEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/EllipseEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/ImgDataFrame.h"
#include "reporttemplate/dialogs/ui/LineEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/StaticImgEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/WxFileChooser.h"
#include "reporttemplate/tests/FakeChoosers.h"
#include "reporttemplate/ui/tests/PropDlgWindowSupport.h"
#include "testsupport/TempDir.h"
#include "uilib/ui/ColorStatic.h"
#include "uilib/ui/FileDialogSeam.h"
#include "uilib/ui/FileDialogWildcard.h"
#include "utility/HeadlessMessageSink.h"

#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/image.h>

#include <fstream>
#include <memory>

namespace Quorvant {
namespace {

using namespace Testing;

using ShapeEntityPropDlgWindow = PropDlgWindowTest;

// The colour at the middle of what the frame paints.
wxColour FrameMiddle(const ImgDataFrame& frame)
{
    // The frame draws into a bitmap instead of the screen. The bitmap is not cleared first, so a
    // white middle means that Draw painted its own background. The DC is gone before the
    // conversion, and (20, 15) is the middle of 40 by 30.
    const wxSize size(40, 30);
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        frame.Draw(dc, size);
    }
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(20, 15), image.GetGreen(20, 15), image.GetBlue(20, 15));
}

// The fill and border colours differ, so a dialog that mixed them up would show it. The modified
// flag is cleared last, after the setters, so that a 1 found after OK comes from the dialog.
template <class Entity>
boost::shared_ptr<Entity> MakeShape()
{
    boost::shared_ptr<Entity> e(new Entity);
    e->SetName("Shape");
    e->IsFillObject(1);
    e->SetFillColor(RGB(1, 2, 3));
    e->IsShowBorder(1);
    e->SetBorderThickness(3);
    e->SetBorderStyle(LINE_STYLE_DASHED);
    e->SetBorderColor(RGB(4, 5, 6));
    e->SetModified(0);
    return e;
}

// Box and ellipse: one implementation on two templates.
template <class Dialog, class Entity>
void DriveFillShape(int templateId, const char* caption)
{
    // The entity is shared with the dialog, so what OK wrote can be read from it after the modal
    // loop has ended.
    const auto e = MakeShape<Entity>();
    FakeColorChooser colors;
    // One answer for the one colour button pressed below; no real colour dialog has to open.
    colors.answers = {RGB(200, 100, 0)};
    Dialog dialog;
    dialog.Init(e);
    dialog.SetColorChooser(&colors);
    // RunModal queues this work and then shows the dialog, so the checks run inside the modal
    // loop, when the controls exist and hold the entity's values.
    const int result = PropDlgWindowTest::RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTemplateID(), templateId);
        PropDlgWindowTest::ExpectControls(&dialog, {1054, 1015, 1019, 2022, 1014, 1017, 1018, 1020, 2021, 4019});
        EXPECT_EQ(dialog.GetTitle(), caption);
        EXPECT_EQ(PropDlgWindowTest::Text(&dialog, FillShapePropDlg::IdName), "Shape");
        EXPECT_TRUE(PropDlgWindowTest::Control<wxCheckBox>(&dialog, FillShapePropDlg::IdFill)->GetValue());
        EXPECT_TRUE(PropDlgWindowTest::Control<wxCheckBox>(&dialog, BorderControls::IdShowBorder)->GetValue());
        EXPECT_EQ(SwatchColor(&dialog, FillShapePropDlg::IdFillSwatch), RGB(1, 2, 3));
        EXPECT_EQ(SwatchColor(&dialog, BorderControls::IdSwatch), RGB(4, 5, 6));
        EXPECT_EQ(PropDlgWindowTest::Text(&dialog, BorderControls::IdThickness), "3");
        auto* style = PropDlgWindowTest::Control<wxChoice>(&dialog, BorderControls::IdStyle);
        // A failing ASSERT leaves just this lambda. RunModal then ends the dialog with 2, so the
        // wxID_OK check below fails as well and the test does not hang.
        ASSERT_TRUE(style);
        EXPECT_EQ(style->GetCount(), 3u);
        EXPECT_EQ(style->GetStringSelection(), "Dashed");

        PropDlgWindowTest::Click(&dialog, BorderControls::IdColorButton);
        EXPECT_EQ(SwatchColor(&dialog, BorderControls::IdSwatch), RGB(200, 100, 0));
        // The fraction is cut off, not rounded: 2.9 is stored as 2.
        PropDlgWindowTest::Control<wxTextCtrl>(&dialog, BorderControls::IdThickness)->SetValue("2.9");
        PropDlgWindowTest::Click(&dialog, 1);
    });
    EXPECT_EQ(result, wxID_OK);
    // The chooser must open on the border's colour, not the fill's, which is why MakeShape gives
    // them different values.
    EXPECT_EQ(colors.initials.at(0), RGB(4, 5, 6));
    EXPECT_EQ(e->GetBorderColor(), RGB(200, 100, 0));
    EXPECT_EQ(e->GetBorderThickness(), 2);
    // The fill was not touched in the dialog, so OK must leave it as it was.
    EXPECT_EQ(e->GetFillColor(), RGB(1, 2, 3));
    EXPECT_EQ(e->IsModified(), 1);
}

TEST_F(ShapeEntityPropDlgWindow, TheBoxDialogShowsItsEntityAndWritesWhatChanged)
{
    DriveFillShape<BoxEntityPropDlg, BoxTplEntity>(132, "Box Property");
}

TEST_F(ShapeEntityPropDlgWindow, TheEllipseDialogShowsItsEntityAndWritesWhatChanged)
{
    DriveFillShape<EllipseEntityPropDlg, EllipseTplEntity>(156, "Ellipse Property");
}

TEST_F(ShapeEntityPropDlgWindow, TheLineDialogShowsItsEntityAndWritesWhatChanged)
{
    LineTplEntityPtr e(new LineTplEntity);
    e->SetName("Rule");
    e->SetLineThickness(2);
    e->SetLineStyle(LINE_STYLE_DOTTED);
    e->SetLineColor(RGB(7, 7, 7));
    // Cleared after the setters, so the flag read at the end tells what the dialog did.
    e->SetModified(0);
    LineEntityPropDlg dialog;
    dialog.Init(e);
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTemplateID(), 131);
        ExpectControls(&dialog, {1054, 777, 822, 1240, 2344, 4019});
        EXPECT_EQ(Text(&dialog, LineEntityPropDlg::IdName), "Rule");
        EXPECT_EQ(Text(&dialog, LineEntityPropDlg::IdThickness), "2");
        EXPECT_EQ(Control<wxChoice>(&dialog, LineEntityPropDlg::IdStyle)->GetStringSelection(), "Dotted");
        EXPECT_EQ(SwatchColor(&dialog, LineEntityPropDlg::IdSwatch), RGB(7, 7, 7));
        // Entry 0 is the solid style. It is the one change made here, so the thickness of 2 must
        // come back from its text unchanged.
        Select(&dialog, LineEntityPropDlg::IdStyle, 0);
        Click(&dialog, 1);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(e->GetLineStyle(), LINE_STYLE_SOLID);
    EXPECT_EQ(e->GetLineThickness(), 2);
    EXPECT_EQ(e->IsModified(), 1);
}

TEST_F(ShapeEntityPropDlgWindow, TheStaticPictureShowsAChosenFileAtOnceAndRefusesABadThickness)
{
    TempDir dir;
    const std::string png = (dir / "red.png").string();
    const std::string garbage = (dir / "not-a-picture.png").string();
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before the dialog opens it. Its name ends in .png, so it can be refused only for what
    // it holds.
    std::ofstream(garbage) << "no picture in here";
    {
        // Saving the PNG below needs its handler. Looking first avoids registering the handlers
        // again when another test has done so.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG) || !wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxInitAllImageHandlers();
        wxImage red(8, 8);
        red.SetRGB(wxRect(0, 0, 8, 8), 255, 0, 0);
        ASSERT_TRUE(red.SaveFile(png, wxBITMAP_TYPE_PNG));
    }
    StaticImgEntityPtr e(new StaticImgEntity);
    e->SetName("Logo");
    e->SetBorderThickness(1);
    e->SetModified(0);

    // Takes the dialog's messages in place of a message box, so the refusal further down can be
    // counted and its text read.
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);
    // Used up in order by the three clicks on the select button: the file that does not decode,
    // the red picture, then a cancelled dialog.
    ScopedFileDialogAnswers files({garbage, png, std::nullopt});
    StaticImgEntityPropDlg dialog;
    dialog.Init(e);
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTemplateID(), 136);
        ExpectControls(&dialog, {1054, 1033, 1032, 1014, 1017, 1018, 1020, 2021, 1438});
        EXPECT_EQ(Text(&dialog, PictureBorderControls::IdName), "Logo");
        EXPECT_EQ(Text(&dialog, BorderControls::IdThickness), "1");
        EXPECT_EQ(Control<wxButton>(&dialog, StaticImgEntityPropDlg::IdSelectImage)->GetLabel(), "Select Image");
        ImgDataFrame* frame = dialog.GetPictureFrame();
        ASSERT_TRUE(frame);
        // The frame must stand under the picture's own control id, so that a lookup by id and
        // GetPictureFrame give the same window.
        EXPECT_EQ(DialogBuilder::FindControl(&dialog, StaticImgEntityPropDlg::IdPicture), frame);
        EXPECT_EQ(FrameMiddle(*frame), *wxWHITE) << "nothing stored, nothing chosen";

        Click(&dialog, StaticImgEntityPropDlg::IdSelectImage);
        EXPECT_EQ(FrameMiddle(*frame), *wxWHITE) << "a file that does not decode paints nothing";
        Click(&dialog, StaticImgEntityPropDlg::IdSelectImage);
        EXPECT_EQ(FrameMiddle(*frame), wxColour(255, 0, 0));
        Click(&dialog, StaticImgEntityPropDlg::IdSelectImage);
        EXPECT_EQ(FrameMiddle(*frame), wxColour(255, 0, 0)) << "a cancelled dialog keeps the chosen file";
        const std::vector<AnsweredFileDialog> dialogs = files.AnsweredDialogs();
        ASSERT_EQ(dialogs.size(), 3u);
        for (const AnsweredFileDialog& opened : dialogs) {
            EXPECT_EQ(opened.wildcard, "*.bmp|*.bmp;*.BMP|*.jpg|*.jpg;*.JPG|*.png|*.png;*.PNG");
            EXPECT_EQ(opened.style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
            EXPECT_EQ(opened.filterIndex, 0) << "the filter of the default extension, .bmp";
        }

        // With a comma the text is no number the dialog accepts, whereas 2.9 with a point is taken
        // by the box dialog and cut to 2.
        Control<wxTextCtrl>(&dialog, BorderControls::IdThickness)->SetValue("2,5");
        sink->Clear(); // the translation's own notes on opening
        Click(&dialog, 1);
        EXPECT_TRUE(dialog.IsModal()) << "a thickness that is no whole number keeps the dialog open";
        ASSERT_EQ(sink->Messages().size(), 1u);
        EXPECT_EQ(sink->LastText(), "The thickness must be a whole number of 0 or more.");
        // The refusal comes before anything is written: the picture already chosen has not reached
        // the entity either.
        EXPECT_EQ(e->IsModified(), 0);

        // The dialog stays usable after the refusal, and the picture chosen before it is still
        // stored by this second OK.
        Control<wxTextCtrl>(&dialog, BorderControls::IdThickness)->SetValue("3");
        Click(&dialog, 1);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(e->GetBorderThickness(), 3);
    ASSERT_TRUE(e->GetImgData());
    EXPECT_EQ(e->GetImgData()->GetExt(), "png");
    // The extension alone would not tell the two files apart, since both are named .png. The size
    // does: it must be that of the red picture, the last file that was chosen, and not that of the
    // short text.
    EXPECT_EQ(e->GetImgData()->GetSize(), static_cast<int>(std::filesystem::file_size(png)));
    EXPECT_EQ(e->IsModified(), 1);
}

TEST_F(ShapeEntityPropDlgWindow, TheDynamicPictureDialogShowsItsBindingAndStoresTheEmptyEntryAsNone)
{
    DynImgEntityPtr e(new DynImgEntity);
    e->SetName("Preview");
    e->IsShowBorder(0);
    e->SetBorderThickness(2);
    // Matches the one item offered below, which is how the dialog comes to open with "Sheet
    // Preview" selected.
    e->SetBindItemType(BIND_SHEET_PREVIEW);
    e->SetModified(0);
    BindItemListPtr items(new BindItemList);
    items->emplace_back(new BindItem(BIND_SHEET_PREVIEW, BIND_KIND_PICTURE, "Sheet Preview"));
    DynImgEntityPropDlg dialog;
    dialog.Init(e, items);
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTemplateID(), 30160);
        ExpectControls(&dialog, {1054, 1014, 1017, 1018, 1020, 2021, 2055, 1425, 1438});
        EXPECT_EQ(Text(&dialog, PictureBorderControls::IdName), "Preview");
        EXPECT_EQ(Text(&dialog, BorderControls::IdThickness), "2");
        EXPECT_FALSE(Control<wxCheckBox>(&dialog, BorderControls::IdShowBorder)->GetValue());
        auto* binding = Control<wxChoice>(&dialog, DynImgEntityPropDlg::IdBinding);
        ASSERT_TRUE(binding);
        // One item was passed in, and the list adds an empty entry in front of it: 1 + 1 = 2.
        EXPECT_EQ(binding->GetCount(), 2u);
        EXPECT_EQ(binding->GetStringSelection(), "Sheet Preview");
        // Picks the empty entry, which OK must store as BIND_ITEM_NONE rather than as the first
        // item of the list.
        binding->SetSelection(0);
        Click(&dialog, 1);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(e->GetBindItemType(), BIND_ITEM_NONE);
    EXPECT_EQ(e->GetBorderThickness(), 2);
    EXPECT_EQ(e->IsModified(), 1);
}

TEST(FileDialogWildcardTest, OffersEveryPatternInBothLetterCases)
{
    // The label before each pattern stays as it is, the pattern gains its upper-case twin, and the
    // closing bar is dropped. Where file names are case sensitive, *.png alone would hide a file
    // named A.PNG.
    EXPECT_EQ(FileDialogWildcard::From("*.bmp|*.bmp|*.jpg|*.jpg|*.png|*.png|"),
        "*.bmp|*.bmp;*.BMP|*.jpg|*.jpg;*.JPG|*.png|*.png;*.PNG");
}

TEST(WxFileChooserTest, OffersTheFilterOfTheDefaultExtensionFirstAndLeavesThePathOnCancel)
{
    // Three pairs of label and pattern, so the filter indexes are 0 for bmp, 1 for jpg and 2 for
    // png.
    const std::string filter = "*.bmp|*.bmp|*.jpg|*.jpg|*.png|*.png|";
    const struct {
        const char* ext;
        int index;
    } cases[] = {{".png", 2}, {".JPG", 1}, {".gif", 0}, {"", 0}};
    // ".JPG" finds the jpg filter whatever its letter case. An extension with no filter, or none
    // at all, falls back to index 0.
    for (const auto& c : cases) {
        // The first call gets a path and the second a cancel, so each row tries both outcomes on
        // the same chooser.
        ScopedFileDialogAnswers files({"/pictures/a" + std::string(c.ext), std::nullopt});
        WxFileChooser chooser(nullptr);
        std::string path = "before";
        EXPECT_TRUE(chooser.ChooseOpenFile(c.ext, filter, path));
        EXPECT_EQ(path, "/pictures/a" + std::string(c.ext));
        // The path already holds the first answer, so a cancel that cleared or replaced it would
        // show in the next check.
        EXPECT_FALSE(chooser.ChooseOpenFile(c.ext, filter, path));
        EXPECT_EQ(path, "/pictures/a" + std::string(c.ext));
        const std::vector<AnsweredFileDialog> dialogs = files.AnsweredDialogs();
        ASSERT_EQ(dialogs.size(), 2u);
        for (const AnsweredFileDialog& opened : dialogs)
            EXPECT_EQ(opened.filterIndex, c.index) << c.ext;
    }
}

} // namespace
} // namespace Quorvant
