/*
 * Builds the options sheet from the option groups' field lists and, on OK, carries the edited
 * values to the options file and the program-wide options. The constructor creates the dialog and
 * its buttons, lets Build make the pages and editors, then settles the size. Build and Apply walk
 * groups and fields with the same nested visitors, and a field finds its editor by position in
 * m_editors alone, so both walks must visit the same fields in the same order. Apply edits a copy,
 * saves it and then assigns it to the shared instance; OnOk closes the sheet if that succeeded.
 */
#include "options/ui/QVOptionSheet.h"

#include "basedata/QvFolderHelper.h"
#include "options/QVOptionWriter.h"
#include "options/ui/OptionFieldEditor.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/TextOr.h"

#include <wx/bookctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Quorvant {

namespace {

// "BackupInterval" as "Backup Interval".
wxString Readable(const std::string& name)
{
    // A space goes before a capital that follows something other than a capital, so a run of
    // capitals stays together: "DftLabelTplID" gives "Dft Label Tpl ID", but "DebugUIInfo" gives
    // "Debug UIInfo".
    std::string text;
    for (size_t i = 0; i < name.size(); ++i) {
        // The i > 0 test keeps name[i - 1] inside the string. The casts are needed because isupper
        // is undefined for negative values, which a plain char can hold for bytes above 127.
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
            !std::isupper(static_cast<unsigned char>(name[i - 1])))
            text += ' ';
        text += name[i];
    }
    return wxString::FromUTF8(text);
}

// The two message texts hold one %s, filled in Apply with the value's label or the file's path; a
// translation has to keep it.
constexpr int OptionsTitle = 19010, InvalidValueText = 19230, CannotSaveText = 19231;

// The page of a group in the current language; a group without a text of its own by its name.
wxString PageName(const char* groupName)
{
    // The keys must match the group names that QVOptionInfo::Groups passes, letter for letter; a
    // group that is not found here falls through to Readable.
    static const struct {
        const char* group;
        int id;
        const char* english;
    } pages[] = {{"ProductParam", 19240, "Product Param"},     {"DisplayParam", 19241, "Display Param"},
                 {"ImpExpConfig", 19242, "Import/Export Param"}, {"PartEditParam", 19243, "Part Edit Param"},
                 {"SimulateInfo", 19244, "Simulation"},         {"SheetEditParam", 19245, "Sheet Edit Param"},
                 {"DebugUIInfo", 19246, "Debug UI"}};
    for (const auto& page : pages)
        if (std::strcmp(page.group, groupName) == 0)
            return wxString::FromUTF8(TextOr(page.id, page.english));
    return Readable(groupName);
}

// The label of a value in the current language; a value without a text of its own by its name.
// The names stay the keys of the options file.
wxString FieldLabel(const char* groupName, const char* value)
{
    // Keyed by group and value together, so two groups may use the same value name with different
    // texts. A new option works without a row here, but its label then stays the same in every
    // language.
    static const struct {
        const char* group;
        const char* value;
        int id;
        const char* english;
    } labels[] = {
        {"ProductParam", "LengthUnit", 19020, "Length Unit"},
        {"ProductParam", "ShowAllLibItem", 19021, "Show All Lib Item"},
        {"ProductParam", "ReportResolution", 19022, "Report Resolution"},
        {"ProductParam", "Language", 19023, "Language"},
        {"ProductParam", "BackupInterval", 19024, "Backup Interval"},
        {"ProductParam", "LogSizeLimit", 19025, "Log Size Limit"},
        {"ProductParam", "DriverCallLimit", 19026, "Driver Call Limit"},
        {"DisplayParam", "PatColor", 19030, "Pat Color"},
        {"DisplayParam", "ActivePatColor", 19031, "Active Pat Color"},
        {"DisplayParam", "SelectPatColor", 19032, "Select Pat Color"},
        {"DisplayParam", "CtrlPtColor", 19033, "Ctrl Pt Color"},
        {"DisplayParam", "DisabledToolColor", 19034, "Disabled Tool Color"},
        {"DisplayParam", "CutDirColor", 19035, "Cut Dir Color"},
        {"DisplayParam", "EndCutPtColor", 19036, "End Cut Pt Color"},
        {"DisplayParam", "LeadColor", 19037, "Lead Color"},
        {"DisplayParam", "MicroJointColor", 19038, "Micro Joint Color"},
        {"DisplayParam", "CornerColor", 19039, "Corner Color"},
        {"DisplayParam", "ShowCutDir", 19040, "Show Cut Dir"},
        {"DisplayParam", "ShowEndCutPt", 19041, "Show End Cut Pt"},
        {"DisplayParam", "ShowLead", 19042, "Show Lead"},
        {"DisplayParam", "ShowMicroJoint", 19043, "Show Micro Joint"},
        {"DisplayParam", "ShowCorner", 19044, "Show Corner"},
        {"DisplayParam", "FlagOpenPath", 19045, "Flag Open Path"},
        {"DisplayParam", "CursorColor", 19046, "Cursor Color"},
        {"DisplayParam", "OverTravelSwitch", 19047, "Over Travel Switch"},
        {"DisplayParam", "LimitColor", 19048, "Limit Color"},
        {"DisplayParam", "PartNoFont", 19049, "Part No Font"},
        {"DisplayParam", "GuideColor", 19050, "Guide Color"},
        {"DisplayParam", "SeqColor", 19051, "Seq Color"},
        {"DisplayParam", "SimulateColor", 19052, "Simulate Color"},
        {"DisplayParam", "SimulateSpeed", 19053, "Simulate Speed"},
        {"DisplayParam", "MovePtColor", 19054, "Move Pt Color"},
        {"DisplayParam", "ChainPathColor", 19055, "Chain Path Color"},
        {"ImpExpConfig", "ImportUnit", 19060, "Import Unit"},
        {"ImpExpConfig", "ConnectTolerance", 19061, "Connect Tolerance"},
        {"ImpExpConfig", "MergeLimit", 19062, "Merge Limit"},
        {"ImpExpConfig", "MergeDistance", 19063, "Merge Distance"},
        {"ImpExpConfig", "RecognizeSwitch", 19064, "Recognize Switch"},
        {"ImpExpConfig", "PatternCountLimit", 19065, "Pattern Count Limit"},
        {"ImpExpConfig", "LoopFilterSize", 19066, "Loop Filter Size"},
        {"ImpExpConfig", "OptimizeLimit", 19067, "Optimize Limit"},
        {"ImpExpConfig", "MoreArc", 19068, "More Arc"},
        {"ImpExpConfig", "AllowOffset", 19069, "Allow Offset"},
        {"ImpExpConfig", "MergeLineDis", 19070, "Merge Line Dis"},
        {"ImpExpConfig", "PatFilterSize", 19071, "Pat Filter Size"},
        {"ImpExpConfig", "DftSheetRptTplID", 19072, "Dft Sheet Rpt Tpl ID"},
        {"ImpExpConfig", "DftTaskRptTplID", 19073, "Dft Task Rpt Tpl ID"},
        {"ImpExpConfig", "DftLabelTplID", 19074, "Dft Label Tpl ID"},
        {"ImpExpConfig", "ImportElementLimit", 19075, "Import Element Limit"},
        {"SimulateInfo", "FeatureMarkSize", 19080, "Feature Mark Size"},
        {"SimulateInfo", "MicroJointMarkSize", 19081, "Micro Joint Mark Size"},
        {"SimulateInfo", "ArrowSize", 19082, "Arrow Size"},
        {"SheetEditParam", "MoveStep", 19085, "Move Step"},
        {"SheetEditParam", "RotateStep", 19086, "Rotate Step"},
        {"SheetEditParam", "CheckIntersection", 19087, "Check Intersection"},
        {"SheetEditParam", "EnableDistDetect", 19088, "Enable Dist Detect"},
        {"SheetEditParam", "DetectCommonEdge", 19089, "Detect Common Edge"},
        {"SheetEditParam", "SheetMargin", 19090, "Sheet Margin"},
        {"SheetEditParam", "PartDistance", 19091, "Part Distance"},
        {"SheetEditParam", "StickDistance", 19092, "Stick Distance"},
        {"SheetEditParam", "EscapeDistance", 19093, "Escape Distance"},
        {"SheetEditParam", "SmoothSwitch", 19094, "Smooth Switch"},
        {"SheetEditParam", "SmoothRate", 19095, "Smooth Rate"},
        {"SheetEditParam", "LoopCaptureDistance", 19096, "Loop Capture Distance"},
        {"DebugUIInfo", "ShowCutNodeBar", 19098, "Show Cut Node Bar"},
    };
    for (const auto& label : labels)
        if (std::strcmp(label.group, groupName) == 0 && std::strcmp(label.value, value) == 0)
            return wxString::FromUTF8(TextOr(label.id, label.english));
    return Readable(value);
}

// OK and Cancel as the dialog templates say them, the toolkit's label where no translation
// is loaded.
void TranslateButton(wxWindow* button, const char* english)
{
    // The lookup goes by the English text, not by an id as for the labels. A missing button or an
    // empty translation leaves things as they are, so a button cannot end up blank.
    std::string text;
    if (button && MultiLanguageMgr::GetInstance()->FindTranslation(english, text) && !text.empty())
        button->SetLabel(wxString::FromUTF8(text));
}

} // namespace

QVOptionSheet::QVOptionSheet(wxWindow* parent)
    : QVOptionSheet(parent, QvFolderHelper::GetOptionPath() / "UserOption.xml")
{
}

// The file is just remembered here for Apply to write. The controls show the values of the
// program-wide options, not those in the file.
QVOptionSheet::QVOptionSheet(wxWindow* parent, const std::filesystem::path& optionFile) : m_file(optionFile)
{
    // Create makes the book control that Build puts its pages into, so it has to come first.
    Create(parent, wxID_ANY, wxString::FromUTF8(TextOr(OptionsTitle, "Options")), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    CreateButtons(wxOK | wxCANCEL);
    TranslateButton(FindWindow(wxID_OK), "OK");
    TranslateButton(FindWindow(wxID_CANCEL), "Cancel");
    // Build adds the pages, WidenForTabs measures their tab texts and raises their minimum widths,
    // and LayoutDialog fits the dialog to the result; another order would fit it to outdated
    // sizes.
    Build();
    WidenForTabs();
    LayoutDialog();
    // OnOk does not skip the event, so wxDialog's own OK handling does not close the sheet after a
    // refused value. Cancel is left to wxDialog.
    Bind(wxEVT_BUTTON, &QVOptionSheet::OnOk, this, wxID_OK);
}

// Defined here because the header just declares OptionFieldEditor, and destroying the unique_ptrs
// needs the complete type.
QVOptionSheet::~QVOptionSheet() = default;

void QVOptionSheet::Build()
{
    const QVOptionInfoPtr options = QVOptionInfo::GetInstance();
    QVOptionInfo::Groups(*options, [&](const char* groupName, auto& group) {
        // A page taller than a screen's share scrolls rather than cutting its last fields off.
        auto* page = new wxScrolledWindow(GetBookCtrl(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
        // Vertical steps of 12 pixels; the zero rate turns horizontal scrolling off.
        page->SetScrollRate(0, 12);
        auto* grid = new wxFlexGridSizer(2, wxSize(12, 6));
        grid->AddGrowableCol(1);
        int controls = 0;
        // Fields is a static member of the group's type, and the reference has to be stripped from
        // decltype(group) to name that type.
        std::decay_t<decltype(group)>::Fields(group, [&](const char* value, auto& field) {
            // The field's type picks the Make overload; a type without one lands in the template,
            // whose editor has no window.
            auto editor = OptionFieldEditor::Make(page, std::string(groupName) + "." + value, value, field);
            if (wxWindow* window = editor->Window()) {
                // Label and control must be added as a pair, since the grid fills its two columns
                // in turn; one without the other would shift the rows below.
                grid->Add(new wxStaticText(page, wxID_ANY, FieldLabel(groupName, value)), 0, wxALIGN_CENTER_VERTICAL);
                grid->Add(window, 1, wxEXPAND);
                ++controls;
            }
            // Stored even without a window, because Apply counts every field; leaving one out
            // would hand the later fields their neighbours' editors.
            m_editors.push_back(std::move(editor));
        });
        // The page is not in the book yet and no editor has a window on it, so it can go at once.
        // Its editors stay in m_editors to keep the positions right. The return ends this group's
        // visit, not the walk.
        if (controls == 0) {
            page->Destroy();
            return;
        }
        auto* border = new wxBoxSizer(wxVERTICAL);
        border->Add(grid, 1, wxEXPAND | wxALL, 10);
        page->SetSizer(border);
        const wxSize whole = border->CalcMin();
        // Without a parent, or with one that is on no display, the first display is measured.
        const int screen = GetParent() ? wxDisplay::GetFromWindow(GetParent()) : wxNOT_FOUND;
        const int tallest = wxDisplay(screen == wxNOT_FOUND ? 0u : unsigned(screen)).GetClientArea().height * 3 / 5;
        // On a screen with 1000 usable pixels of height the cap is 600: a page needing 480 keeps
        // 480, one needing 900 gets 600 and scrolls. The scroll bar's width is added so that it
        // does not take room from the controls.
        page->SetMinSize(wxSize(whole.x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, page), std::min(whole.y, tallest)));
        // Sets the scrollable area from the sizer's full size, so the fields below the cap can be
        // reached.
        page->FitInside();
        GetBookCtrl()->AddPage(page, PageName(groupName));
    });
}

// The pages' tabs side by side in one row where the screen is wide enough, so that none
// hides behind the tab row's arrows.
void QVOptionSheet::WidenForTabs()
{
    wxBookCtrlBase* book = GetBookCtrl();
    // An estimate: each tab counts as its text plus 16 DIPs on either side.
    int tabs = 0;
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        tabs += book->GetTextExtent(book->GetPageText(i)).x + 2 * FromDIP(16);
    const int screen = wxDisplay::GetFromWindow(GetParent() ? GetParent() : this);
    const int widest = wxDisplay(screen == wxNOT_FOUND ? 0u : unsigned(screen)).GetClientArea().width * 9 / 10;
    // With seven tabs of 60 pixel texts at 100% scaling this is 7 * (60 + 32) + 40 = 684; a screen
    // 1920 wide would allow 1728, so 684 stands.
    const int width = std::min(tabs + FromDIP(40), widest);
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        wxWindow* page = book->GetPage(i);
        // Widens but does not narrow a page, and keeps the height that Build capped.
        page->SetMinSize(wxSize(std::max(page->GetMinSize().x, width), page->GetMinSize().y));
    }
}

bool QVOptionSheet::Apply()
{
    // The editors write into a copy, so a refused value or a failed save leaves the program-wide
    // options untouched.
    QVOptionInfo edited(*QVOptionInfo::GetInstance());
    size_t at = 0;
    wxString refused; // the label of the first value that does not fit
    QVOptionInfo::Groups(edited, [&](const char* groupName, auto& group) {
        std::decay_t<decltype(group)>::Fields(group, [&](const char* value, auto& field) {
            // Apply is called before refused is tested, so the walk goes on through all editors
            // after a refusal while the first label is kept.
            if (at < m_editors.size() && !m_editors[at]->Apply(field) && refused.empty())
                refused = FieldLabel(groupName, value);
            // Counts fields without a control too, as Build stored an editor for them.
            ++at;
        });
    });
    if (!refused.empty()) {
        QvMessageBox(this,
                     wxString::FromUTF8(FillIn(TextOr(InvalidValueText, "The value of %s is not valid."),
                                               {refused.utf8_string()})),
                     wxString(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // Saving comes before taking over, so a failed write changes nothing in memory. The assignment
    // that follows copies into the existing groups, so callers holding a group see the new values.
    if (!QVOptionWriter::SaveQVOption(edited, m_file)) {
        QvMessageBox(this, wxString::FromUTF8(FillIn(TextOr(CannotSaveText, "The options cannot be saved to %s."), {m_file.string()})),
                     wxString(),
                     MB_OK | MB_ICONERROR);
        return false;
    }
    *QVOptionInfo::GetInstance() = edited;
    return true;
}

void QVOptionSheet::OnOk(wxCommandEvent&)
{
    if (!Apply())
        return;
    // EndModal may be called on a modal dialog only; a sheet opened with Show gets its return code
    // set and is hidden, and its owner still has to destroy it.
    if (IsModal())
        EndModal(wxID_OK);
    else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

} // namespace Quorvant
