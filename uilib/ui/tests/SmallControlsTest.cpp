// The small controls under Xvfb: the reordering list box and its events, the image static's
// cycle and recording, the multi-column combo box's columns and records, the group check box's
// reach, and what the statics and the colour combo box paint (rendered into bitmaps).
#include "uilib/ui/tests/ControlTestSupport.h"

#include "uilib/ui/BMPStatic.h"
#include "uilib/ui/CGroupCheckBox.h"
#include "uilib/ui/ColorComboBox.h"
#include "uilib/ui/ColorStatic.h"
#include "uilib/ui/ExListBoxEvents.h"
#include "uilib/ui/ImageStatic.h"
#include "uilib/ui/ListBoxEx.h"
#include "uilib/ui/MulColComboBox.h"
#include "testsupport/TempDir.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include <fstream>

namespace Quorvant {
namespace {

using namespace Testing;
using Lines = std::vector<std::string>;

// Converts the whole bitmap on each call, so it suits a few probes rather than a scan. The point
// must lie inside the bitmap. The result has no transparency, so it compares equal to constants
// such as *wxRED.
wxColour PixelAt(const wxBitmap& bitmap, int x, int y)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Calls the control's Draw directly, so a control can be checked without being shown, and at a
// size other than its own. The blue background marks what Draw left untouched: a pixel still (0,
// 0, 255) was not painted.
template <class Control>
wxBitmap Render(const Control& control, const wxSize& size)
{
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(0, 0, 255)));
    dc.Clear();
    control.Draw(dc, size);
    // The bitmap has to leave the memory DC before callers read its pixels.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

class SmallControls : public testing::Test {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }

    void SetUp() override { dialog = new HostDialog; }
    void TearDown() override
    {
        // wx windows go through Destroy, not delete. A top-level window is deleted later, from the
        // event loop, so the wait comes before the fixture's hub and input are destroyed.
        dialog->Destroy();
        Settle(50);
    }
    bool Show() { return ShowAndWait(dialog); }

    WarningCapture warnings;
    RecordingHub hub;
    Input input;
    HostDialog* dialog = nullptr;
};

// A point on the list box's item, found by hit-testing down the client area.
wxPoint ItemPoint(wxListBox* list, int index)
{
    // Walks down one pixel at a time at x = 10 and takes the first row that hits the item, then
    // goes 4 pixels further to get off its upper edge. An item first hit at y = 21 gives (10, 25).
    for (int y = 1; y < list->GetClientSize().y; ++y)
        if (list->HitTest(wxPoint(10, y)) == index)
            return wxPoint(10, y + 4);
    // The failure is not fatal, because a function that returns a value cannot use the fatal gtest
    // macros. The caller goes on with the point below.
    ADD_FAILURE() << "no item " << index;
    return wxPoint(10, 10);
}

TEST_F(SmallControls, AListBoxDragMovesTheItemAndEveryReleaseSendsSelChange)
{
    auto* list = dialog->Host(new ListBoxEx(dialog, 1900), wxSize(200, 200));
    EXPECT_EQ(list->AddString("a"), 0);
    list->AddString("b");
    list->AddString("c");
    // A tag on "a" that shows later whether client data travels with the text.
    list->SetClientData(0, reinterpret_cast<void*>(7));
    EXPECT_GE(list->GetHorizontalExtent(), 16);
    Lines events;
    int ids = 0;
    const auto note = [&](const char* name) {
        // `name` is captured by value since it is a parameter of `note` and is gone when the
        // handler runs. `events` and `ids` outlive the handlers' use and are taken by reference.
        return [&, name](wxCommandEvent& event) {
            events.push_back(name);
            ids += event.GetId() == 1900;
        };
    };
    dialog->Bind(wxEVT_EXLISTBOX_SELCHANGE, note("selchange"));
    dialog->Bind(wxEVT_EXLISTBOX_DELETE, note("delete"));
    dialog->Bind(wxEVT_EXLISTBOX_DBLCLICK, note("dblclick"));
    // Bound only to prove that the native event does not reach the dialog beside the list's own
    // one.
    dialog->Bind(wxEVT_LISTBOX_DCLICK, note("native dblclick"));
    ASSERT_TRUE(Show());

    input.PointAt(list, ItemPoint(list, 0));
    Testing::BeforePress();
    input.Sim().MouseDown();
    Settle(60);
    // Read while the button is still down, since the drag starts at the press and ends with the
    // release below.
    EXPECT_EQ(list->GetDraggedItem(), 0);
    input.PointAt(list, ItemPoint(list, 2));
    input.Sim().MouseUp();
    Settle();
    // Item 0 dropped on item 2 takes index 2 and the others move up: a, b, c becomes b, c, a.
    // Selection and client data follow the moved item.
    EXPECT_EQ(list->GetString(0), "b");
    EXPECT_EQ(list->GetString(1), "c");
    EXPECT_EQ(list->GetString(2), "a");
    EXPECT_EQ(list->GetSelection(), 2);
    EXPECT_EQ(list->GetClientData(2), reinterpret_cast<void*>(7));
    EXPECT_EQ(events, Lines{"selchange"});

    // A press and release on one item changes nothing and still reports.
    Settle(600);
    events.clear();
    input.ClickAt(list, ItemPoint(list, 1));
    EXPECT_EQ(list->GetString(1), "c");
    EXPECT_EQ(events, Lines{"selchange"});

    events.clear();
    // The key only reports the wish to delete. The list still holds three items afterwards, so
    // removal is left to whoever handles the event.
    input.Key(WXK_DELETE);
    EXPECT_EQ(events, Lines{"delete"});
    EXPECT_EQ(list->GetCount(), 3u);

    // Keeps the earlier click from joining the double click that follows.
    Settle(600);
    events.clear();
    input.DoubleClickAt(list, ItemPoint(list, 0));
    // Counted rather than compared as a list, because the releases of a double click may add
    // selchange events.
    EXPECT_EQ(std::count(events.begin(), events.end(), "dblclick"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "native dblclick"), 0);
    // `ids` was never reset while `events` was cleared three times, each time holding one event:
    // the drag's selchange, the click's selchange and the delete. Hence the 3, and equality means
    // that every event carried id 1900.
    EXPECT_EQ(ids, static_cast<int>(events.size()) + 3);
}

TEST_F(SmallControls, AnImageStaticCyclesItsImagesAndRecordsEachClick)
{
    wxImageList images(8, 8);
    for (const wxColour& colour : {*wxRED, *wxGREEN, *wxBLUE}) {
        wxBitmap bitmap(8, 8, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(colour));
        dc.Clear();
        // Deselected so that the image list can read the bitmap.
        dc.SelectObject(wxNullBitmap);
        images.Add(bitmap);
    }
    auto* image = dialog->Host(new ImageStatic(dialog, 1910), wxSize(60, 60));
    // The count sets the length of the cycle: with 3 images the indexes run 0, 1, 2 and then 0
    // again.
    image->SetPicImageList(&images, 3);
    ASSERT_TRUE(Show());
    hub.Clear();
    // Starts with the index before any click, so three clicks give four entries and the last shows
    // the wrap.
    std::vector<int> seen{image->GetCurrentImage()};
    for (int i = 0; i < 3; ++i) {
        input.ClickOn(image);
        seen.push_back(image->GetCurrentImage());
        // Spaces the clicks so that two of them do not make a double click.
        Settle(500);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
    // Three clicks at two events each, a Verify followed by a ClickImageStatic. Fatal on mismatch
    // because the lines below index into the list.
    ASSERT_EQ(hub.Events().size(), 6u);
    EXPECT_EQ(ControlLines(hub)[0], "Verify 4321 1910 | 验证对话框[Host]上的图像静态控件是否可被鼠标点到");
    EXPECT_EQ(ControlLines(hub)[1], "ClickImageStatic 4321 1910 | 点击对话框[Host]上的图像静态控件");
    // The current image fills the inside, a black frame of 1 pixel around it.
    image->SetCurrentImage(1);
    const wxBitmap painted = Render(*image, wxSize(20, 20));
    EXPECT_EQ(PixelAt(painted, 0, 0), *wxBLACK);
    EXPECT_EQ(PixelAt(painted, 10, 10), *wxGREEN);
    // Without images nothing is painted.
    image->SetPicImageList(nullptr, 0);
    // Blue is the background from Render, so Draw left the pixel alone.
    EXPECT_EQ(PixelAt(Render(*image, wxSize(20, 20)), 10, 10), wxColour(0, 0, 255));
}

TEST_F(SmallControls, AMultiColumnComboBoxKeepsItsColumnsAndRecords)
{
    auto* combo = dialog->Host(new MulColComboBox(dialog, 1920), wxSize(200, 30));
    combo->Append("first");
    combo->Append("second");
    // The defaults before any column call: columns 0 to 99, each 50 wide.
    EXPECT_EQ(combo->GetColumnCount(), 100);
    EXPECT_EQ(combo->GetColumnWidth(99), 50);
    // Wider than the columns need, to show who gets the rest. Columns 0 to 98 take 99 * 50 = 4950
    // pixels, and the last runs from 4950 to the right edge at 5999.
    const auto rects = combo->ColumnRects(wxRect(0, 0, 6000, 20));
    ASSERT_EQ(rects.size(), 100u);
    EXPECT_EQ(rects[1].x, 50);
    EXPECT_EQ(rects[98].width, 50);
    EXPECT_EQ(rects[99].GetRight(), 5999);

    combo->SetItemText(0, 1, "one");
    // Column 0 is the item's own string; other columns read as empty until set.
    EXPECT_EQ(combo->GetItemText(0, 0), "first");
    EXPECT_EQ(combo->GetItemText(0, 1), "one");
    EXPECT_EQ(combo->GetItemText(0, 2), "");
    EXPECT_EQ(combo->GetItemText(1, 1), "");
    // Indexes out of range are ignored.
    combo->SetItemText(5, 1, "x");
    combo->SetItemColor(-1, RGB(1, 2, 3));
    combo->SetItemData(2, 9);
    // Only items 0 and 1 exist. Reading past them gives 0, and even the creating accessor makes no
    // record for a missing item.
    EXPECT_EQ(combo->GetItemData(2), 0u);
    EXPECT_EQ(combo->GetOrCreateItemData(2), nullptr);
    combo->SetItemData(1, 42);
    EXPECT_EQ(combo->GetItemData(1), 42u);
    combo->SetColumnWidth(100, 7);
    combo->SetColumnCount(3);
    combo->SetColumnWidth(2, 80);
    EXPECT_EQ(combo->GetColumnWidth(2), 80);
    // With three columns the last index is 2, so column 3 reads as 0 and no longer as the default
    // 50.
    EXPECT_EQ(combo->GetColumnWidth(3), 0);
    combo->Delete(0); // its record goes with it (the sanitizer sees a leak or a double delete)
    // "second" has moved up to index 0 and brought its 42 along.
    EXPECT_EQ(combo->GetItemData(0), 42u);
}

TEST_F(SmallControls, AGroupCheckBoxReachesTheControlsInsideItsBox)
{
    // The buttons and the label are siblings of the box, not its children, so its reach goes by
    // position. The box spans y 10 to 130: the controls at 50 and 90 lie inside, the one at 200
    // below it.
    auto* box = new CGroupCheckBox(dialog, 1930, "Options", wxPoint(10, 10), wxSize(200, 120));
    auto* inside = new wxButton(dialog, 1931, "inside", wxPoint(30, 50));
    auto* label = new wxStaticText(dialog, wxID_ANY, "label", wxPoint(30, 90));
    auto* outside = new wxButton(dialog, 1932, "outside", wxPoint(30, 200));
    dialog->SetClientSize(300, 260);
    int boxClicks = 0;
    int labelClicks = 0;
    dialog->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent& event) {
        boxClicks += event.GetId() == 1930;
        // Counts events that arrive under the inner check box's own id; the test expects none, as
        // the click is to be reported under the box's id 1930.
        labelClicks += event.GetId() == CGroupCheckBox::CheckBoxId;
    });
    EXPECT_EQ(box->GetCheckBox()->GetId(), CGroupCheckBox::CheckBoxId);
    box->SetStyle(CGroupCheckBox::TOUCH_WITH_ID);
    box->SetCheck(0);
    EXPECT_FALSE(inside->IsEnabled());
    // The label was made with wxID_ANY, so this style passes it over.
    EXPECT_TRUE(label->IsEnabled());
    EXPECT_TRUE(outside->IsEnabled());
    box->SetStyle(CGroupCheckBox::TOUCH_ALL);
    // Changing the style takes effect at once, with no new SetCheck.
    EXPECT_FALSE(label->IsEnabled());
    ASSERT_TRUE(Show());
    input.ClickOn(box->GetCheckBox());
    EXPECT_EQ(box->GetCheck(), 1);
    EXPECT_TRUE(inside->IsEnabled());
    EXPECT_EQ(boxClicks, 1);
    EXPECT_EQ(labelClicks, 0);
    // A disabled box disables its check box and keeps the inside disabled while ticked.
    box->Enable(false);
    EXPECT_FALSE(box->GetCheckBox()->IsEnabled());
    EXPECT_FALSE(inside->IsEnabled());
    box->Enable(true);
    // The tick survived the disabling, so enabling the box frees the inside again.
    EXPECT_TRUE(inside->IsEnabled());
}

TEST_F(SmallControls, TheStaticsPaintTheirBoxes)
{
    auto* bmp = new BMPStatic(dialog, wxID_ANY, wxDefaultPosition, wxSize(40, 30));
    TempDir dir;
    const auto broken = dir / "broken.bmp";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // SetFilename reads it.
    std::ofstream(broken) << "not a bitmap";
    // No file and an unreadable file must give the same placeholder.
    for (const wxString& path : {wxString(), wxString(broken.string())}) {
        bmp->SetFilename(path);
        EXPECT_FALSE(bmp->HasBitmap());
        const wxBitmap painted = Render(*bmp, wxSize(40, 30));
        EXPECT_EQ(PixelAt(painted, 0, 10), *wxRED);   // the frame
        EXPECT_EQ(PixelAt(painted, 39, 10), *wxRED);
        EXPECT_EQ(PixelAt(painted, 20, 29), *wxRED);
        // The centre lies on both diagonals of the area. At x = 30 they pass near y = 22 and y =
        // 7, so (30, 5) is clear of them, as is (5, 20).
        EXPECT_EQ(PixelAt(painted, 20, 15), *wxRED);  // the diagonal
        EXPECT_EQ(PixelAt(painted, 30, 5), *wxWHITE); // inside
        EXPECT_EQ(PixelAt(painted, 5, 20), *wxWHITE);
    }
    // A readable file is stretched over the area.
    wxImage green(4, 4);
    green.SetRGB(wxRect(0, 0, 4, 4), 0, 255, 0);
    const auto file = dir / "green.png";
    ASSERT_TRUE(green.SaveFile(file.string(), wxBITMAP_TYPE_PNG));
    bmp->SetFilename(file.string());
    ASSERT_TRUE(bmp->HasBitmap());
    // The far corner of a 40 by 30 area is green only if the 4 by 4 image was stretched, not
    // placed at the origin.
    EXPECT_EQ(PixelAt(Render(*bmp, wxSize(40, 30)), 39, 29), *wxGREEN);

    auto* colour = new ColorStatic(dialog, wxID_ANY, wxDefaultPosition, wxSize(20, 20));
    EXPECT_EQ(colour->GetColor(), RGB(255, 255, 255));
    colour->SetColor(RGB(10, 20, 30));
    const wxBitmap patch = Render(*colour, wxSize(20, 20));
    EXPECT_EQ(PixelAt(patch, 0, 0), *wxBLACK);
    // Three different components, so a swap of red and blue would show.
    EXPECT_EQ(PixelAt(patch, 10, 10), wxColour(10, 20, 30));
}

TEST_F(SmallControls, AColourComboBoxDrawsTheSwatchAtTheRight)
{
    auto* combo = dialog->Host(new ColorComboBox(dialog, 1940), wxSize(200, 30));
    EXPECT_EQ(combo->AddColor("Red", RGB(255, 0, 0)), 0);
    combo->AddColor("Black", RGB(0, 0, 0));
    combo->Append("None");
    // Starts at a value other than black, which is 0, so the check below proves that the call
    // wrote it.
    COLORREF color = 1;
    ASSERT_TRUE(combo->GetItemColor(1, color));
    EXPECT_EQ(color, RGB(0, 0, 0));
    // "None" was added without a colour, which is reported apart from the valid colour black.
    EXPECT_FALSE(combo->GetItemColor(2, color));
    const auto draw = [&](int item, int flags) {
        wxBitmap bitmap(100, 20, 24);
        wxMemoryDC dc(bitmap);
        // Draws straight into a bitmap that was not cleared, so the item's background has to come
        // from this call too.
        combo->OnDrawItem(dc, wxRect(0, 0, 100, 20), item, flags);
        dc.SelectObject(wxNullBitmap);
        return bitmap;
    };
    const wxBitmap selected = draw(0, wxODCB_PAINTING_SELECTED);
    EXPECT_EQ(PixelAt(selected, 80, 10), *wxRED);
    EXPECT_EQ(PixelAt(selected, 80, 0), wxColour(235, 235, 235)); // 1 pixel in from the top
    // Still background at x = 59 while x = 80 is red: the swatch begins somewhere to the right of
    // 59.
    EXPECT_EQ(PixelAt(selected, 59, 10), wxColour(235, 235, 235));
    // An item without a colour shows plain background where the swatch would be.
    EXPECT_EQ(PixelAt(draw(2, 0), 80, 10), combo->GetBackgroundColour());
}

} // namespace
} // namespace Quorvant
