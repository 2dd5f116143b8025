/*
 * Shows the product's versions and web address. A static table pairs each label control with a
 * string id and a version; OnInitDialog walks it, has LineText fill each translated string, and
 * sets the result on the label as Pango markup. The constructor only puts the banner and the link
 * in place, and OnInitDialog reads the address again, so one set between construction and display
 * still appears. The address is shared by all dialogs and guarded by a mutex.
 */
#include "basedata/ui/AboutDlg.h"

#include "basedata/DataText.h"
#include "basedata/HtmlLabelMarkup.h"
#include "uilib/ui/DialogLook.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvBitmapButton.h"
#include "utility/ui/ResourceUi.h"

#include <wx/hyperlink.h>
#include <wx/stattext.h>

#include <mutex>

namespace Quorvant {

namespace {

std::mutex g_addressLock;
std::string g_address = AboutDlg::DefaultWebAddress;

// The search resumes after the inserted text, so a replacement that contains the placeholder is
// not expanded again. The placeholder must not be empty, since an empty search matches at every
// position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

const std::vector<AboutDlg::VersionLine>& AboutDlg::VersionLines()
{
    static const std::vector<VersionLine> lines = {
        {1265, DataText::ApplicationVersion, "7.3.1"},
        {1266, DataText::DatabaseVersion, "6.10"},
        {1270, DataText::PartVersion, "4.7"},
        {1271, DataText::TaskVersion, "5.6"},
        {1267, DataText::DriverVersion, DriverVersion},
        {1272, DataText::ExpertLibraryVersion, "6.2"},
        {1268, DataText::MaterialLibraryVersion, "5.0"},
        {1269, DataText::ReportLibraryVersion, "3.1"},
    };
    return lines;
}

std::string AboutDlg::LineText(const VersionLine& line, const std::string& translated)
{
    std::string text = translated;
    // The application line uses its first placeholder for the opening font tag and its second for
    // the version. The other lines have the version in the first, so the driver line gets "3.5"
    // where WILLBEREPLACED1 stood.
    if (line.stringId == DataText::ApplicationVersion) {
        ReplaceAll(text, "WILLBEREPLACED1", "<font size=\"+5\">");
        ReplaceAll(text, "WILLBEREPLACED2", line.version);
    } else {
        ReplaceAll(text, "WILLBEREPLACED1", line.version);
    }
    return text;
}

std::string AboutDlg::GetWebAddress()
{
    std::lock_guard<std::mutex> lock(g_addressLock);
    // The copy is made while the lock is held, so a later SetWebAddress cannot change what the
    // caller got.
    return g_address;
}

void AboutDlg::SetWebAddress(const std::string& address)
{
    std::lock_guard<std::mutex> lock(g_addressLock);
    g_address = address.empty() ? std::string(DefaultWebAddress) : address;
}

AboutDlg::AboutDlg(wxWindow* parent) : QVDialog(TemplateId, parent)
{
    // The banner across the top: a bitmap button made with its picture (GTK shows no
    // picture put on a text button later).
    auto* banner = new QvBitmapButton(this, wxID_ANY, ResourceUi::LoadBitmap(BannerBitmap));
    // When the template's control is not replaced, the new one takes over its id so that lookups
    // by id still find it.
    if (!DialogBuilder::ReplaceControl(this, BannerButton, banner))
        banner->SetId(BannerButton);
    const wxString address = wxString::FromUTF8(GetWebAddress());
    m_link = new wxHyperlinkCtrl(this, wxID_ANY, address, address);
    if (!DialogBuilder::ReplaceControl(this, LinkId, m_link))
        m_link->SetId(LinkId);
}

bool AboutDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    for (const VersionLine& line : VersionLines()) {
        auto* label = dynamic_cast<wxStaticText*>(GetDlgItem(line.controlId));
        if (!label)
            continue;
        const std::string html = LineText(line, DataText::TranslateString(line.stringId));
        label->SetLabelMarkup(wxString::FromUTF8(HtmlLabelMarkup::ToPango(html)));
        // The best size is taken after the markup is set, because the enlarged text needs more
        // room than the template gave it.
        label->SetMinSize(label->GetBestSize());
    }
    const wxString address = wxString::FromUTF8(GetWebAddress());
    m_link->SetLabel(address);
    m_link->SetURL(address);
    wxFont font = m_link->GetFont();
    font.SetUnderlined(true);
    m_link->SetFont(font);
    DialogLook::Colour(this);
    // Layout and Fit come last, once the labels and the link have their final texts and fonts.
    Layout();
    Fit();
    return true;
}

} // namespace Quorvant
