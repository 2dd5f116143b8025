// Every template of the resource module laid out as a person reads it, on real dialogs and
// pages under a display, with the English texts and with longer ones: controls apart and
// inside the window, group boxes framing exactly their members, labels left of their fields,
// the closing buttons bottom right, no text cut. A template that breaks a rule names itself
// and the rule.
#include "uilib/ui/tests/TranslationFixture.h"
#include "uilib/ui/tests/UiTestSupport.h"

#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/DialogReading.h"
#include "uilib/ui/QVDialog.h"
#include "uilib/ui/QVDialogPage.h"
#include "utility/ResourceModule.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <climits>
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
    LayoutRules(const wxWindow& w, const QvResDialog& t) : m_w(w), m_t(t)
    {
        m_controls.assign(w.GetChildren().begin(), w.GetChildren().end());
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
        Pairs(*r);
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

    void Pairs(const DialogReading& r)
    {
        for (const auto& [label, field] : r.Pairs()) {
            const wxRect l = Rect(label), f = Rect(field);
            const int middle = l.y + l.height / 2;
            const bool leftOf = l.GetRight() < f.x;
            const bool sameRow = middle >= f.y && middle <= f.GetBottom();
            if (!leftOf || !sameRow)
                Fault("label left of its field on one row", Name(label) + " and " + Name(field));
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

// Builds template `id` as the program does - a popup as a QVDialog, a page as a QVDialogPage
// in a dialog - opens it, so that its texts are translated and it is fitted again, and checks it.
std::vector<std::string> LayoutTestCheck(int id)
{
    const QvResDialog* t = ResourceModule::FindDialogTemplate(id);
    std::vector<std::string> faults;
    if (t->kind == QV_DIALOG_POPUP) {
        auto* dialog = new QVDialog(id, nullptr);
        dialog->Show();
        faults = LayoutRules(*dialog, *t).Check();
        dialog->Destroy();
    } else {
        auto* host = new wxDialog(nullptr, wxID_ANY, "host");
        auto* page = new QVDialogPage(id, host);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        host->SetSizerAndFit(sizer);
        page->InitDialog();
        host->Show();
        faults = LayoutRules(*page, *t).Check();
        host->Destroy();
    }
    wxYield();
    return faults;
}

void ExpectAllTemplatesRead(const char* variant)
{
    unsigned templates = 0;
    for (int id : LayoutTestTemplateIds()) {
        ++templates;
        const QvResDialog* t = ResourceModule::FindDialogTemplate(id);
        for (const std::string& fault : LayoutTestCheck(id))
            ADD_FAILURE() << "template " << id << (t->caption ? std::string(" \"") + t->caption + "\"" : std::string())
                          << ", " << variant << ": " << fault;
    }
    EXPECT_EQ(templates, 166u);
}

TEST_F(DialogLayoutTest, EveryTemplateReadsWithTheEnglishTexts)
{
    ExpectAllTemplatesRead("English texts");
}

// The translation workbook of the installation has no translations yet: every text of every
// template stands in a longer variant of its own, translated in when the dialog opens.
TEST_F(DialogLayoutTest, EveryTemplateReadsWithLongerTexts)
{
    std::vector<std::pair<std::string, std::string>> texts;
    std::set<std::string> seen;
    for (int id : LayoutTestTemplateIds()) {
        const QvResDialog* t = ResourceModule::FindDialogTemplate(id);
        auto add = [&](const char* text) {
            if (text && *text && seen.insert(text).second)
                texts.emplace_back(text, LayoutTestLonger(text));
        };
        add(t->caption);
        for (unsigned i = 0; i < t->controlCount; ++i)
            add(t->controls[i].text);
    }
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

} // namespace
} // namespace Quorvant
