// Every template of the resource module laid out as a person reads it, on real dialogs and
// pages under a display, with the English texts, with longer ones and with the longest
// translation of the workbook's sources: controls apart and inside the window, group boxes
// framing exactly their members and painting over none of them, every label shown beside (or
// right above) its field and in its field's box, the closing buttons bottom right, no text
// cut. The dialogs that show a child page over a placeholder are checked with the page in
// place too. A template that breaks a rule names itself and the rule.
#include "uilib/ui/tests/TranslationFixture.h"
#include "uilib/ui/tests/UiTestSupport.h"

#include "testsupport/TestPaths.h"
#include "uilib/tools/PageEmbeddings.h"
#include "uilib/tools/TemplateWindow.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/DialogLook.h"
#include "uilib/ui/DialogReading.h"
#include "uilib/ui/QVDialog.h"
#include "uilib/ui/QVDialogPage.h"
#include "utility/ResourceModule.h"
#include "utility/TranslationSource.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcscreen.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

using Testing::Str;

std::vector<int> LayoutTestTemplateIds()
{
    std::vector<int> ids;
    for (int id = 0; id <= 65535; ++id)
        if (ResourceModule::FindDialogTemplate(id))
            ids.push_back(id);
    return ids;
}

// A longer variant of every text, as a language whose words are longer than English ones
// would give: 40 per cent more of the text's own letters, before a trailing colon.
std::string LayoutTestLonger(const std::string& text)
{
    if (text.empty())
        return text;
    const bool colon = text.back() == ':';
    const std::string body = colon ? text.substr(0, text.size() - 1) : text;
    std::string pad;
    const std::size_t more = (body.size() * 4 + 9) / 10;
    for (std::size_t k = 0; pad.size() < more; ++k)
        pad += body[k % body.size()] == ' ' ? 'n' : body[k % body.size()];
    return body + pad + (colon ? ":" : "");
}

class DialogLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Testing::FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
    }
};

// The checks on one built window: each fault as "rule: what".
class LayoutRules {
public:
    // `pages`: child pages shown over placeholders of the window, not controls of its own.
    LayoutRules(const wxWindow& w, const QvResDialog& t, const std::set<const wxWindow*>& pages = {}) : m_w(w), m_t(t)
    {
        for (wxWindow* child : w.GetChildren())
            if (!pages.count(child))
                m_controls.push_back(child);
    }

    std::vector<std::string> Check()
    {
        const DialogReading* r = DialogBuilder::ReadingOf(&m_w);
        if (!r) {
            Fault("read", "the window has no template layout");
            return m_faults;
        }
        for (const std::string& f : r->faults)
            Fault("hints", f);
        if (m_controls.size() != m_t.controlCount) {
            Fault("controls", "the window has " + std::to_string(m_controls.size()) + " controls");
            return m_faults;
        }
        const std::vector<int> framing = r->Framing(static_cast<int>(m_t.controlCount));
        InsideAndApart(framing);
        Groups(framing);
        Painting(framing);
        Labels(*r, framing);
        Closing(*r);
        TextsFit();
        return m_faults;
    }

private:
    std::string Name(std::size_t i) const
    {
        const QvResControl& c = m_t.controls[i];
        std::string n = c.id == -1 ? "@" + std::to_string(i + 1) : std::to_string(c.id);
        if (c.text && *c.text)
            n += " \"" + Str(m_controls[i]->GetLabel()) + "\"";
        return n;
    }

    wxRect Rect(std::size_t i) const { return m_controls[i]->GetRect(); }

    void Fault(const std::string& rule, const std::string& what) { m_faults.push_back(rule + ": " + what); }

    static bool Encloses(const std::vector<int>& framing, int box, int i)
    {
        for (int b = framing[i]; b >= 0; b = framing[b])
            if (b == box)
                return true;
        return false;
    }

    void InsideAndApart(const std::vector<int>& framing)
    {
        const wxRect area(m_w.GetClientSize());
        for (std::size_t i = 0; i < m_controls.size(); ++i) {
            const wxRect a = Rect(i);
            if (a.width <= 0 || a.height <= 0)
                Fault("sized", Name(i) + " has no size");
            if (!area.Contains(a))
                Fault("inside the client area", Name(i));
            for (std::size_t j = i + 1; j < m_controls.size(); ++j) {
                if (Encloses(framing, int(i), int(j)) || Encloses(framing, int(j), int(i)))
                    continue;
                if (a.Intersects(Rect(j)))
                    Fault("no overlap", Name(i) + " and " + Name(j));
            }
        }
    }

    void Groups(const std::vector<int>& framing)
    {
        for (std::size_t b = 0; b < m_controls.size(); ++b) {
            if (m_t.controls[b].kind != QV_CTL_GROUP_BOX)
                continue;
            const wxRect box = Rect(b);
            int top = 0, other = 0;
            static_cast<wxStaticBox*>(m_controls[b])->GetBordersForSizer(&top, &other);
            const wxRect inner(box.x + other, box.y + top, box.width - 2 * other, box.height - top - other);
            if (std::none_of(framing.begin(), framing.end(), [&](int f) { return f == int(b); }))
                Fault("a group box frames controls", Name(b) + " frames none");
            for (std::size_t i = 0; i < m_controls.size(); ++i) {
                if (i == b)
                    continue;
                if (Encloses(framing, int(b), int(i))) {
                    if (!inner.Contains(Rect(i)))
                        Fault("group members inside their box", Name(i) + " outside " + Name(b));
                } else if (!Encloses(framing, int(i), int(b)) && box.Intersects(Rect(i))) {
                    Fault("no other control in a group box", Name(i) + " in " + Name(b));
                }
            }
        }
    }

    // The group box drawn around a control: the smallest one whose rectangle holds it, or -1.
    int BoxAround(std::size_t i) const
    {
        int best = -1;
        for (std::size_t b = 0; b < m_controls.size(); ++b) {
            if (b == i || m_t.controls[b].kind != QV_CTL_GROUP_BOX || !Rect(b).Contains(Rect(i)))
                continue;
            if (best < 0 || Rect(b).width * Rect(b).height < Rect(best).width * Rect(best).height)
                best = int(b);
        }
        return best;
    }

    // Controls are drawn in the order they were made; a group box made after a control it frames
    // is drawn over it, and must then leave its inside unpainted (the windows that colour their
    // statics colour their boxes too).
    void Painting(const std::vector<int>& framing)
    {
        for (std::size_t b = 0; b < m_controls.size(); ++b) {
            if (m_t.controls[b].kind != QV_CTL_GROUP_BOX || !m_controls[b]->UseBgCol())
                continue;
            for (std::size_t i = 0; i < b; ++i)
                if (Encloses(framing, int(b), int(i)))
                    Fault("a group box paints over no control it frames", Name(b) + " over " + Name(i));
        }
    }

    // Every label that names a field stands with it where a person looks for it: shown when the
    // field is, with a text, left of the field on its row or right above it, in the same box.
    void Labels(const DialogReading& r, const std::vector<int>& framing)
    {
        const wxSize gap = m_w.ConvertDialogToPixels(wxSize(4, 4));
        for (const auto& [label, field] : r.Pairs()) {
            const std::string pair = Name(label) + " and " + Name(field);
            const wxWindow* l = m_controls[label];
            const wxWindow* f = m_controls[field];
            if (f->IsShownOnScreen() && !l->IsShownOnScreen())
                Fault("a label is shown with its field", pair);
            if (l->GetLabel().empty())
                Fault("a label has a text", pair);
            const wxRect lr = Rect(label), fr = Rect(field);
            const int middle = lr.y + lr.height / 2;
            const bool beside = lr.GetRight() < fr.x && middle >= fr.y && middle <= fr.GetBottom();
            const bool above = lr.GetBottom() < fr.y && fr.y - lr.GetBottom() <= gap.y && lr.x >= fr.x - gap.x
                && lr.x < fr.GetRight();
            if (!beside && !above)
                Fault("label left of its field on one row, or right above it", pair);
            if (framing[label] != framing[field] || BoxAround(label) != BoxAround(field))
                Fault("a label in its field's group box", pair);
        }
    }

    void Closing(const DialogReading& r)
    {
        if (r.closing.empty())
            return;
        const std::set<int> closing(r.closing.begin(), r.closing.end());
        int top = INT_MAX, right = 0;
        for (int i : r.closing) {
            top = std::min(top, Rect(i).y);
            right = std::max(right, Rect(i).GetRight());
        }
        const int middle = Rect(r.closing.front()).y + Rect(r.closing.front()).height / 2;
        for (int i : r.closing)
            if (middle < Rect(i).y || middle > Rect(i).GetBottom())
                Fault("closing buttons on one row", Name(i));
        for (std::size_t i = 0; i < m_controls.size(); ++i)
            if (!closing.count(int(i)) && Rect(i).GetBottom() >= top)
                Fault("closing buttons on the bottom row", Name(i) + " is not above them");
        const int margin = m_w.ConvertDialogToPixels(wxSize(8, 8)).x;
        if (right < m_w.GetClientSize().x - margin)
            Fault("closing buttons right-aligned", "they end at " + std::to_string(right) + " of "
                + std::to_string(m_w.GetClientSize().x));
    }

    void TextsFit()
    {
        for (std::size_t i = 0; i < m_controls.size(); ++i) {
            wxWindow* c = m_controls[i];
            if (c->GetLabel().empty())
                continue;
            const bool text = dynamic_cast<wxStaticText*>(c) || dynamic_cast<wxCheckBox*>(c)
                || dynamic_cast<wxRadioButton*>(c) || dynamic_cast<wxButton*>(c);
            wxSize best;
            if (text) {
                c->InvalidateBestSize();
                best = c->GetBestSize();
            } else if (auto* box = dynamic_cast<wxStaticBox*>(c)) {
                best = wxSize(box->GetTextExtent(box->GetLabel()).x, 0);
            } else {
                continue;
            }
            if (best.x > Rect(i).width || best.y > Rect(i).height)
                Fault("no text cut", Name(i) + " needs " + std::to_string(best.x) + "x" + std::to_string(best.y)
                    + ", has " + std::to_string(Rect(i).width) + "x" + std::to_string(Rect(i).height));
        }
    }

    const wxWindow& m_w;
    const QvResDialog& m_t;
    std::vector<wxWindow*> m_controls;
    std::vector<std::string> m_faults;
};

// What the windows that colour their controls do (the rule pages, the libraries' forms).
void LayoutTestColour(wxWindow& w)
{
    DialogLook::Colour(&w);
}

std::vector<std::string> LayoutTestCheck(int id)
{
    TemplateWindow window(id);
    LayoutTestColour(window.Window());
    window.Show();
    return LayoutRules(window.Window(), window.Template()).Check();
}

// The host with the page over its placeholder: both read right, and the page covers the
// placeholder within the host.
std::vector<std::string> LayoutTestCheck(const PageEmbedding& e)
{
    TemplateWindow host(e.host);
    LayoutTestColour(host.Window());
    QVDialogPage* page = host.Embed(e.page, e.placeholder);
    if (!page)
        return {"embedding: the host has no placeholder " + std::to_string(e.placeholder)};
    LayoutTestColour(*page);
    host.Show();
    std::vector<std::string> faults = LayoutRules(host.Window(), host.Template(), {page}).Check();
    for (const std::string& fault : LayoutRules(*page, *ResourceModule::FindDialogTemplate(e.page)).Check())
        faults.push_back("page " + std::to_string(e.page) + ": " + fault);
    const wxRect placeholder = DialogBuilder::FindControl(&host.Window(), e.placeholder)->GetRect();
    if (page->GetRect() != placeholder)
        faults.push_back("a page covers its placeholder: the page stands at " + Str(wxString::Format("%d,%d %dx%d",
            page->GetPosition().x, page->GetPosition().y, page->GetSize().x, page->GetSize().y)));
    return faults;
}

std::string LayoutTestCaption(int id)
{
    const QvResDialog* t = ResourceModule::FindDialogTemplate(id);
    return std::to_string(id) + (t->caption ? std::string(" \"") + t->caption + "\"" : std::string());
}

void ExpectAllTemplatesRead(const std::string& variant)
{
    unsigned templates = 0;
    for (int id : LayoutTestTemplateIds()) {
        ++templates;
        for (const std::string& fault : LayoutTestCheck(id))
            ADD_FAILURE() << "template " << LayoutTestCaption(id) << ", " << variant << ": " << fault;
    }
    EXPECT_EQ(templates, 166u);
    for (const PageEmbedding& e : kPageEmbeddings)
        for (const std::string& fault : LayoutTestCheck(e))
            ADD_FAILURE() << "template " << LayoutTestCaption(e.host) << " with page " << e.page << ", " << variant
                          << ": " << fault;
}

// Every text of every template, once.
std::vector<std::string> LayoutTestTexts()
{
    std::vector<std::string> texts;
    std::set<std::string> seen;
    for (int id : LayoutTestTemplateIds()) {
        const QvResDialog* t = ResourceModule::FindDialogTemplate(id);
        auto add = [&](const char* text) {
            if (text && *text && seen.insert(text).second)
                texts.push_back(text);
        };
        add(t->caption);
        for (unsigned i = 0; i < t->controlCount; ++i)
            add(t->controls[i].text);
    }
    return texts;
}

TEST_F(DialogLayoutTest, EveryTemplateReadsWithTheEnglishTexts)
{
    ExpectAllTemplatesRead("English texts");
}

// Every text of every template in a longer variant of its own, translated in when the
// dialog opens: a language longer than any of the workbook's.
TEST_F(DialogLayoutTest, EveryTemplateReadsWithLongerTexts)
{
    std::vector<std::pair<std::string, std::string>> texts;
    for (const std::string& text : LayoutTestTexts())
        texts.emplace_back(text, LayoutTestLonger(text));
    Testing::GermanTexts longer(texts);
    ASSERT_TRUE(longer.Ok());
    ExpectAllTemplatesRead("longer texts");
    // The texts were translated indeed.
    auto* dialog = new QVDialog(30091, nullptr);
    dialog->Show();
    EXPECT_EQ(Str(dialog->GetDlgItem(4019)->GetLabel()), LayoutTestLonger("Name:"));
    dialog->Destroy();
    wxYield();
}

// The translations of the dialogs' texts in the language whose texts are widest on the screen,
// from the sources the build makes the installation's workbook of.
TEST_F(DialogLayoutTest, EveryTemplateReadsInTheWidestLanguage)
{
    const std::vector<std::string> english = LayoutTestTexts();
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    std::string widest;
    long widestWidth = 0;
    std::vector<std::pair<std::string, std::string>> widestTexts;
    for (const auto& file : std::filesystem::directory_iterator(Testing::SourceDir() / "resources" / "translations")) {
        const std::string name = file.path().filename().string();
        if (file.path().extension() != ".tsv" || name.find(".glossary.") != std::string::npos)
            continue;
        const TranslationSource source = TranslationSource::Read(file.path().string());
        ASSERT_TRUE(source.errors.empty()) << source.errors.front();
        long width = 0;
        std::vector<std::pair<std::string, std::string>> texts;
        for (const std::string& text : english) {
            const auto it = source.texts.find(text);
            const bool translated = it != source.texts.end() && !it->second.empty();
            if (translated)
                texts.emplace_back(text, it->second);
            width += dc.GetTextExtent(wxString::FromUTF8(translated ? it->second : text)).x;
        }
        if (width > widestWidth) {
            widest = file.path().stem().string();
            widestWidth = width;
            widestTexts = std::move(texts);
        }
    }
    ASSERT_FALSE(widestTexts.empty()) << "no translation of the dialogs' texts";
    Testing::GermanTexts translation(widestTexts);
    ASSERT_TRUE(translation.Ok());
    ExpectAllTemplatesRead("the texts of " + widest + ".tsv");
    // The texts were translated indeed.
    const auto name = std::find_if(widestTexts.begin(), widestTexts.end(), [](const auto& t) { return t.first == "Name:"; });
    ASSERT_NE(name, widestTexts.end()) << widest << ".tsv has no \"Name:\"";
    auto* dialog = new QVDialog(30091, nullptr);
    dialog->Show();
    EXPECT_EQ(Str(dialog->GetDlgItem(4019)->GetLabel()), name->second);
    dialog->Destroy();
    wxYield();
}

} // namespace
} // namespace Quorvant
