/*
 * Builds a font dialog from sizers and turns its controls into a FontChoice on request. The
 * constructor converts the pixel height to points for the size box, and GetChoice returns the size
 * in tenths of a point beside the font. The given font is kept in m_initial, so whatever the
 * controls do not cover comes back unchanged.
 */
#include "reporttemplate/dialogs/ui/EntityFontDlg.h"

#include "reporttemplate/dialogs/EntityPropText.h"
#include "utility/FontParam.h"
#include "utility/UnitHelper.h"
#include "utility/ui/KnownText.h"

#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/fontenum.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Quorvant {

namespace {

wxString Text(int id)
{
    return wxString::FromUTF8(EntityPropText::TranslateString(id));
}

constexpr double kDefaultPoints = 10.0;
constexpr double kMaxPoints = 1638.0;

} // namespace

EntityFontDlg::EntityFontDlg(wxWindow* parent, const LogFont& initial, COLORREF color)
    : wxDialog(parent, wxID_ANY, Text(EntityPropText::FontCaption), wxDefaultPosition, wxDefaultSize,
          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_initial(initial)
{
    wxArrayString faces = wxFontEnumerator::GetFacenames();
    faces.Sort();
    const wxString face = wxString::FromUTF8(initial.GetFaceName());
    // Has to precede the list box, which copies the names and can select only one it contains.
    // Being added after the sort, the extra face stands first.
    if (!face.empty() && faces.Index(face) == wxNOT_FOUND)
        faces.Insert(face, 0); // not installed here: it stays as stored
    m_face = new wxListBox(this, IdFace, wxDefaultPosition, wxSize(-1, 160), faces, wxLB_SINGLE);
    if (!face.empty())
        m_face->SetStringSelection(face);

    const int resolution = UnitHelper::GetResolution();
    // The sign of a logical height only tells how it is measured, so the absolute value is used.
    // At a resolution of 96, a height of -13 gives 13 * 72 / 96 = 9.75, shown as 10. A height of 0
    // names no size and gets the default.
    double points = initial.height != 0 ? std::round(std::abs(initial.height) * 72.0 / resolution) : kDefaultPoints;
    // Keeps the start value within the range the size box is given below.
    points = std::clamp(points, 1.0, kMaxPoints);
    m_size = new wxSpinCtrlDouble(this, IdSize, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1.0,
        kMaxPoints, points, 0.5);
    m_size->SetDigits(1);

    m_bold = new wxCheckBox(this, IdBold, Text(EntityPropText::FontBold));
    // Any weight from BoldWeight up counts as bold, while GetChoice gives back just the two
    // weights, bold or normal.
    m_bold->SetValue(initial.weight >= FontParam::BoldWeight);
    m_italic = new wxCheckBox(this, IdItalic, Text(EntityPropText::FontItalic));
    m_italic->SetValue(initial.italic != 0);
    m_underline = new wxCheckBox(this, IdUnderline, Text(EntityPropText::FontUnderline));
    m_underline->SetValue(initial.underline != 0);
    m_strikeout = new wxCheckBox(this, IdStrikeout, Text(EntityPropText::FontStrikeout));
    m_strikeout->SetValue(initial.strikeOut != 0);
    m_color = new wxColourPickerCtrl(this, IdColor, wxColour(GetRValue(color), GetGValue(color), GetBValue(color)));

    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->AddGrowableCol(1);
    grid->AddGrowableRow(0);
    grid->Add(new wxStaticText(this, wxID_ANY, Text(EntityPropText::FontFace)), 0, wxALIGN_TOP);
    grid->Add(m_face, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, Text(EntityPropText::FontSize)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_size, 0);
    grid->Add(new wxStaticText(this, wxID_ANY, Text(EntityPropText::FontColor)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_color, 0);
    auto* effects = new wxBoxSizer(wxHORIZONTAL);
    for (wxCheckBox* check : {m_bold, m_italic, m_underline, m_strikeout})
        effects->Add(check, 0, wxRIGHT, 8);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 10);
    top->Add(effects, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    // Comes after the button sizer, which makes the buttons, and before the fit, so that the
    // dialog is measured with their final labels.
    LabelStockButtons(this);
    SetSizerAndFit(top);
}

FontChoice EntityFontDlg::GetChoice() const
{
    FontChoice choice;
    choice.font = m_initial;
    // With no face selected, as when the given font had no name, the name in m_initial stays.
    if (m_face->GetSelection() != wxNOT_FOUND)
        choice.font.SetFaceName(m_face->GetStringSelection().utf8_string());
    choice.font.weight = m_bold->GetValue() ? FontParam::BoldWeight : FontParam::NormalWeight;
    choice.font.italic = m_italic->GetValue() ? 1 : 0;
    choice.font.underline = m_underline->GetValue() ? 1 : 0;
    choice.font.strikeOut = m_strikeout->GetValue() ? 1 : 0;
    // Half-point steps survive: 10.5 becomes 105. Rounding keeps a product just under a whole
    // number from losing a tenth.
    choice.pointSize = static_cast<int>(std::lround(m_size->GetValue() * 10.0));
    const wxColour color = m_color->GetColour();
    choice.color = RGB(color.Red(), color.Green(), color.Blue());
    return choice;
}

} // namespace Quorvant
