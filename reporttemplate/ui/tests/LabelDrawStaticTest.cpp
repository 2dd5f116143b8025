// The label preview control: it follows its page and label and draws the paper and labels.
#include "reporttemplate/dialogs/ui/LabelDrawStatic.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

using namespace Quorvant;

namespace {

// Green alone is enough to tell a dark line from the white background the test lays down.
bool Dark(const wxImage& image, int x, int y)
{
    return image.GetGreen(x, y) < 128;
}

} // namespace

TEST(LabelDrawStatic, DrawsTheCurrentPageAndLabels)
{
    // The frame owns the preview as its child, so destroying the frame at the end takes the
    // preview with it.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "preview");
    auto* preview = new LabelDrawStatic(frame, wxID_ANY, wxDefaultPosition, wxSize(200, 100));
    preview->SetSize(200, 100);
    ReportTplPagePtr page = boost::make_shared<ReportTplPage>();
    page->SetPaperWidth(100);
    page->SetPaperHeight(200);
    page->SetLeftMargin(10);
    page->SetTopMargin(20);
    LabelTplEntityPtr label = boost::make_shared<LabelTplEntity>();
    label->SetEntityRect({0, 0, 40, 50});
    EXPECT_TRUE(preview->GetLayout().empty) << "nothing before Init";
    preview->Init(page, label);
    ASSERT_EQ(preview->GetClientSize(), wxSize(200, 100));
    // A paper of 100 by 200 in a control of 200 by 100 is scaled by 0.5 to 50 by 100 and centred:
    // (200 - 50) / 2 = 75.
    EXPECT_EQ(preview->GetLayout().paper, (QvRect{75, 0, 125, 100}));

    wxBitmap bitmap(200, 100, 24);
    {
        // The inner block ends the memory DC, which must let go of the bitmap before it is
        // converted to an image.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        preview->Draw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_TRUE(Dark(image, 75, 50)) << "the paper's left edge";
    // The paper's right side, 125, is not part of it, so the last column drawn is 124; likewise
    // the bottom row is 99.
    EXPECT_TRUE(Dark(image, 124, 50)) << "its right edge";
    EXPECT_FALSE(Dark(image, 74, 50));
    EXPECT_FALSE(Dark(image, 100, 90)) << "not filled";
    EXPECT_TRUE(Dark(image, 100, 99)) << "its bottom edge";
    // The left margin of 10 becomes 5 at this scale, and 75 + 5 = 80. The label runs from y 10 to
    // 35, so y = 20 meets its left edge.
    EXPECT_TRUE(Dark(image, 80, 20)) << "the first label's left edge";
    EXPECT_FALSE(Dark(image, 79, 20));

    // Every paint reads the current values; a paper without width draws nothing.
    page->SetPaperWidth(0);
    EXPECT_TRUE(preview->GetLayout().empty);
    preview->Refresh();
    preview->Update();
    frame->Destroy();
}
