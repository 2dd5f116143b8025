// The about box: each version line's markup (one table), which Pango must accept, the banner,
// the logo and the link; and the converter's closing of tags the system's HTML leaves open.
#include "DataUiSupport.h"

#include "basedata/HtmlLabelMarkup.h"
#include "basedata/testing/FakeTranslator.h"
#include "basedata/ui/AboutDlg.h"

#include <wx/bmpbuttn.h>
#include <wx/hyperlink.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace Quorvant {
namespace {

using namespace Testing;

class About : public DataUiTest {
protected:
    FakeTranslator translator;
};

TEST_F(About, EachVersionLineShowsItsMarkup)
{
    // Each big tag is one size step, so the application line stands five steps above the others.
    // The converter test below shows the same rule with "+2" giving two tags.
    const std::string big = "<big><big><big><big><big>";
    const std::string endBig = "</big></big></big></big></big>";
    const std::pair<int, std::string> cases[] = {
        {1265, "<b>" + big + "Application Version: 7.3.1" + endBig + "</b>"},
        {1266, "<b>Database Version: 6.10</b>"},
        {1270, "<b>Part Version: 4.7</b>"},
        {1271, "<b>Task Version: 5.6</b>"},
        {1267, "<b>Driver Version: 3.5</b>"},
        {1272, "<b>Expert Library Version: 6.2</b>"},
        {1268, "<b>Material Library Version: 5.0</b>"},
        {1269, "<b>Report Library Version: 3.1</b>"},
    };
    AboutDlg dialog(nullptr);
    RunModal(dialog, [&] {
        for (const auto& [control, markup] : cases) {
            const auto& lines = AboutDlg::VersionLines();
            const auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.controlId == control; });
            // A failed ASSERT leaves only this lambda, so the remaining lines and the banner
            // checks are skipped.
            ASSERT_NE(line, lines.end()) << control;
            std::string english;
            ASSERT_TRUE(ResourceModule::LoadString(line->stringId, english));
            EXPECT_EQ(HtmlLabelMarkup::ToPango(AboutDlg::LineText(*line, english)), markup) << control;
            // Pango takes the markup, and the line shows its words and numbers.
            wxStaticText probe(&dialog, wxID_ANY, wxString());
            // SetLabelMarkup returns false for markup that cannot be parsed. The probe's resulting
            // text is what the dialog's own label must show.
            EXPECT_TRUE(probe.SetLabelMarkup(wxString::FromUTF8(markup))) << control;
            auto* label = Control<wxStaticText>(&dialog, control);
            ASSERT_NE(label, nullptr) << control;
            EXPECT_EQ(label->GetLabelText(), probe.GetLabelText()) << control;
            // Two empty labels would pass the comparison above, so emptiness is checked apart.
            EXPECT_FALSE(label->GetLabelText().empty()) << control;
        }
        auto* banner = Control<wxBitmapButton>(&dialog, AboutDlg::BannerButton);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->GetBitmapLabel().GetSize(), wxSize(488, 98));
        auto* link = Control<wxHyperlinkCtrl>(&dialog, AboutDlg::LinkId);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->GetURL(), AboutDlg::DefaultWebAddress);
        EXPECT_TRUE(link->GetFont().GetUnderlined());
        EXPECT_EQ(dialog.GetTitle(), "About Quorvant");
    });
}

TEST(HtmlLabelMarkupTest, ClosesWhatTheHtmlLeavesOpenAndKeepsOtherTextAsText)
{
    // In the first case the bold tag ends while the font is open, so both big tags are closed
    // before it. The third has its open tag closed at the end of the text. In the fourth the stray
    // closing tag is dropped, while the bare ampersand and the unsupported italic tag are escaped
    // and stay visible. The last shows that existing entities are not escaped twice.
    const std::pair<std::string, std::string> cases[] = {
        {"<b><font size=\"+2\">x</b>", "<b><big><big>x</big></big></b>"},
        {"<font size=\"-1\">a</font> b", "<small>a</small> b"},
        {"<b>a", "<b>a</b>"},
        {"a </b> & <i>c", "a  &amp; &lt;i&gt;c"},
        {"&amp; &lt;", "&amp; &lt;"},
    };
    for (const auto& [html, pango] : cases)
        EXPECT_EQ(HtmlLabelMarkup::ToPango(html), pango) << html;
}

} // namespace
} // namespace Quorvant
