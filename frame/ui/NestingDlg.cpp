/*
 * Lets the user choose parts, sheets and a configuration, nests them and hands the layout over as
 * a task. The constructor fills the lists from the databases; Start Nesting then has CollectJob
 * turn the checked rows into a job, and Nest runs the engine on a worker thread while a progress
 * dialog is kept up to date on the UI thread. The job, the rule and the result stay in members,
 * and Utilizations and BuildTask read them afterwards, so these are of use only after a successful
 * run. A failed start leaves the dialog open for another try. Rows of a list and entries of its id
 * or size vector share one index, which has to hold whenever rows are added.
 */
#include "frame/ui/NestingDlg.h"


#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataItem.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ui/ConfigNestParamDlg.h"
#include "frame/NestedTaskBuilder.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MaterialList.h"
#include "nesting/NestEngine.h"
#include "part/PartLoader.h"
#include "part/PartManager.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/ui/KnownText.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/NumberText.h"
#include "utility/TextById.h"
#include "utility/TextOr.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

namespace Quorvant {

namespace {

// Numbered above wxID_HIGHEST so that they cannot collide with the toolkit's stock ids, such as
// the wxID_CANCEL used beside them.
constexpr int kNestParamButton = wxID_HIGHEST + 1;
constexpr int kNestButton = wxID_HIGHEST + 2;

// Reads an edited cell as a count, giving 0 for whatever is not a usable number. Leading digits
// suffice, so "12 pcs" gives 12, while "abc", "-3" and "1000000" give 0. Callers treat 0 as "leave
// this row out".
int NestDlgCount(const wxDataViewListCtrl* list, unsigned row, unsigned column)
{
    const long n = std::strtol(list->GetTextValue(row, column).utf8_str(), nullptr, 10);
    return n > 0 && n < 1000000 ? static_cast<int>(n) : 0;
}

// The quantity last entered for each part (by its data id), kept while the program runs: the
// dialog opens again with them.
std::map<int64_t, int>& NestDlgQuantities()
{
    // A static of the function outlives each dialog, and it is made on first use. It is reached
    // from the UI thread alone and has no lock.
    static std::map<int64_t, int> quantities;
    return quantities;
}

// The texts of ours that the string table and the dialog templates hold, in the current
// language.
wxString IdText(int id)
{
    return wxString::FromUTF8(TextById::Get(id));
}

// Texts of this dialog that the string table holds, English where no provider is installed.
constexpr int PartsIntro = 18400, SheetsIntro = 18401, NestColumn = 18402, UseColumn = 18403, QuantityColumn = 18404,
              NoConfig = 18405, NoSheet = 18406, PartUnreadable = 18407, PartWithoutCam = 18408, NoPart = 18409,
              BestSoFar = 18410, NothingFits = 18411, NestedTaskName = 18412, SomeUnplaced = 18413, RemnantName = 18414,
              NotReached = 18419, ElapsedTime = 18420, RemainingTime = 18421, NestFailed = 18425;

wxString Text(int id, const char* english)
{
    return wxString::FromUTF8(TextOr(id, english));
}

// A column as wide as the least given and its heading with the header's padding, whatever the
// language's heading.
int NestDlgColumnWidth(const wxWindow* list, const wxString& heading, int least)
{
    return std::max(least, list->GetTextExtent(heading).x + 28);
}

// One figure per laid sheet, in the sheets' order, as the sheet report writes it.
std::string NestDlgPercents(const std::vector<double>& shares)
{
    // Shares are fractions of one: 0.853 and 0 become "85.3 %, 0 %". An exact zero is written
    // without a decimal, and no sheets at all give "-".
    std::string text;
    for (const double share : shares)
        text += (text.empty() ? "" : ", ") + (share == 0.0 ? std::string("0") : NumberText::Format("%.1f", 100.0 * share)) + " %";
    return text.empty() ? std::string("-") : text;
}

} // namespace

NestingDlg::NestingDlg(wxWindow* parent, IMaterialSizePtr photoSheet, const std::string& photoNote)
    : wxDialog(parent, wxID_ANY, IdText(14127), wxDefaultPosition, wxSize(760, 640),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_photoSheet(std::move(photoSheet))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    if (!photoNote.empty())
        top->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(photoNote)), 0, wxALL | wxEXPAND, 8);

    top->Add(new wxStaticText(this, wxID_ANY, Text(PartsIntro, "Parts (check the parts to nest and enter their quantities):")), 0,
             wxLEFT | wxRIGHT | wxTOP, 8);
    // The column order is relied on elsewhere by number: 0 is the check box, 1 the name that error
    // messages quote, and 2 the quantity that KeepQuantity and CollectJob read.
    m_parts = new wxDataViewListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 200));
    const auto column = [](wxDataViewListCtrl* list, const wxString& heading, bool toggle, wxDataViewCellMode mode, int least) {
        const int width = NestDlgColumnWidth(list, heading, least);
        if (toggle)
            list->AppendToggleColumn(heading, mode, width);
        else
            list->AppendTextColumn(heading, mode, width);
    };
    column(m_parts, Text(NestColumn, "Nest"), true, wxDATAVIEW_CELL_ACTIVATABLE, 50);
    column(m_parts, IdText(13524), false, wxDATAVIEW_CELL_INERT, 400);
    column(m_parts, Text(QuantityColumn, "Quantity"), false, wxDATAVIEW_CELL_EDITABLE, 100);
    top->Add(m_parts, 1, wxALL | wxEXPAND, 8);

    top->Add(new wxStaticText(this, wxID_ANY, Text(SheetsIntro, "Sheets (used in this order; the count may not pass the stock):")), 0,
             wxLEFT | wxRIGHT, 8);
    // CollectJob reads column 0 (the check box) and column 4 (the count) by number, so a column
    // put in between means changing those numbers too.
    m_sheets = new wxDataViewListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 160));
    column(m_sheets, Text(UseColumn, "Use"), true, wxDATAVIEW_CELL_ACTIVATABLE, 50);
    column(m_sheets, IdText(16510), false, wxDATAVIEW_CELL_INERT, 330);
    column(m_sheets, IdText(10544), false, wxDATAVIEW_CELL_INERT, 140);
    column(m_sheets, IdText(17574), false, wxDATAVIEW_CELL_INERT, 80);
    column(m_sheets, IdText(10541), false, wxDATAVIEW_CELL_EDITABLE, 80);
    top->Add(m_sheets, 1, wxALL | wxEXPAND, 8);

    auto* configRow = new wxBoxSizer(wxHORIZONTAL);
    configRow->Add(new wxStaticText(this, wxID_ANY, KnownText("Configuration:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_config = new wxChoice(this, wxID_ANY);
    configRow->Add(m_config, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    configRow->Add(new wxButton(this, kNestParamButton, IdText(15066) + "..."), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(configRow, 0, wxALL | wxEXPAND, 8);

    m_summary = new wxStaticText(this, wxID_ANY, wxEmptyString);
    top->Add(m_summary, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, kNestButton, KnownText("Start Nesting")), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, KnownText("Cancel")), 0);
    top->Add(buttons, 0, wxALL | wxEXPAND, 8);
    SetSizer(top);

    // The lists need their columns before rows can be appended, so the filling comes after the
    // layout code.
    FillParts();
    FillSheets();
    FillConfigs();
    m_parts->Bind(wxEVT_DATAVIEW_ITEM_VALUE_CHANGED, [this](wxDataViewEvent& event) {
        event.Skip();
        const int row = m_parts->ItemToRow(event.GetItem());
        // Column 2 is the quantity; a change of the check box in column 0 is not remembered for
        // the next opening.
        if (row >= 0 && event.GetColumn() == 2)
            KeepQuantity(static_cast<unsigned>(row));
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNestParam(); }, kNestParamButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNest(); }, kNestButton);
}

// Lists the parts of the product tree, one row each, and adds the part's id to m_partIDs in the
// same step so that the row number finds it again. Without a database connection or a tree the
// list stays empty, and CollectJob later reports that no part is checked.
void NestingDlg::FillParts()
{
    const boost::shared_ptr<DBConnect> main = DataBaseMgr::GetInstance()->GetMainDBConnect();
    if (!main)
        return;
    const FolderNodePtr root = DataCenterItemLoader::LoadProductTree(main);
    if (!root)
        return;
    auto items = boost::make_shared<DataCenterItemList>();
    root->GetAllDataItem(items);
    for (const IDataCenterItemPtr& entry : *items) {
        const auto item = boost::dynamic_pointer_cast<DataItem>(entry);
        if (!item || item->GetDataType() != DATANODE_PART)
            continue;
        // Every listed part is nested unless its box is cleared.
        wxVector<wxVariant> row;
        row.push_back(wxVariant(true));
        row.push_back(wxVariant(wxString::FromUTF8(item->GetName())));
        // A part not edited since the program started has no entry and begins with 1. A remembered
        // 0 is shown as 0, which keeps the part out of the job even while it is checked.
        const auto kept = NestDlgQuantities().find(item->GetDataID());
        row.push_back(wxVariant(wxString::Format("%d", kept != NestDlgQuantities().end() ? kept->second : 1)));
        m_parts->AppendItem(row);
        m_partIDs.push_back(item->GetDataID());
    }
}

// Stores the parsed number, not the text typed, so an entry that is no valid count is remembered
// as 0.
void NestingDlg::KeepQuantity(unsigned row)
{
    if (row < m_partIDs.size())
        NestDlgQuantities()[m_partIDs[row]] = NestDlgCount(m_parts, row, 2);
}

// Lists the photo sheet first, when there is one, then each size of the material library, and
// keeps m_sizes in step with the rows. The row order matters, since CollectJob passes the checked
// sheets on in it. Without the library connection a photo sheet can still be nested on.
void NestingDlg::FillSheets()
{
    auto add = [this](const IMaterialSizePtr& size, const std::string& where, bool use) {
        char dims[64];
        std::snprintf(dims, sizeof dims, "%.1f x %.1f", size->GetWidth(), size->GetHeight());
        wxVector<wxVariant> row;
        row.push_back(wxVariant(use));
        row.push_back(wxVariant(wxString::FromUTF8(size->IsRemnant() ? FillIn(TextOr(RemnantName, "%s (remnant)"), {where + size->GetName()})
                                                       : where + size->GetName())));
        row.push_back(wxVariant(wxString(dims)));
        row.push_back(wxVariant(wxString::Format("%d", size->GetAvailableNum())));
        // The count starts at the whole stock, and a negative stock is offered as 0.
        row.push_back(wxVariant(wxString::Format("%d", std::max(0, size->GetAvailableNum()))));
        m_sheets->AppendItem(row);
        m_sizes.push_back(size);
    };
    if (m_photoSheet)
        add(m_photoSheet, "", true);
    const boost::shared_ptr<DBConnect> lib = DataBaseMgr::GetInstance()->GetMatLibDBConnect();
    if (!lib)
        return;
    const MaterialListPtr materials = MatLibLoader::LoadAllMat(lib, 1);
    const int64_t dfl = MatLibLoader::GetDflMatSize(lib);
    for (const auto& material : *materials)
        for (const auto& thickness : *material->GetMatThickList())
            for (const auto& size : *thickness->GetMatSizeList()) {
                char where[160];
                std::snprintf(where, sizeof where, "%s %.2f: ", material->GetName().c_str(), thickness->GetThickness());
                // The library's default size is checked in advance only when there is no photo
                // sheet; otherwise the photo sheet is the only one checked at the start.
                add(size, where, !m_photoSheet && size->GetID() == dfl);
            }
}

// Fills the choice with the configurations that belong to the same library item as the default
// one, and selects the default. m_configIDs runs parallel to the entries of the choice, so a
// selection index finds its id.
void NestingDlg::FillConfigs()
{
    const boost::shared_ptr<DBConnect> lib = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
    if (!lib)
        return;
    const DefaultParamConfigPtr dfl = ParamConfigLoader::LoadDflParamConfig(lib);
    for (const DataProperty& row : ParamConfigLoader::GetParamConfigList(lib, dfl->GetExpLibItemID())) {
        m_configIDs.push_back(row.GetItem(0).GetValue().ToInt64());
        m_config->Append(wxString::FromUTF8(row.GetItem(2).GetValue().ToText()));
        if (m_configIDs.back() == dfl->GetParamConfigID())
            m_config->SetSelection(static_cast<int>(m_configIDs.size() - 1));
    }
    // If the default is not among the rows, the first one is taken, so that a choice with entries
    // never starts without a selection.
    if (m_config->GetSelection() == wxNOT_FOUND && !m_configIDs.empty())
        m_config->SetSelection(0);
}

// Gives -1 when nothing is selected, which callers test as a value below zero.
int64_t NestingDlg::GetConfigID() const
{
    const int k = m_config->GetSelection();
    return k >= 0 && static_cast<size_t>(k) < m_configIDs.size() ? m_configIDs[static_cast<size_t>(k)] : -1;
}

void NestingDlg::OnNestParam()
{
    if (GetConfigID() < 0)
        return;
    // Nothing is carried back from this dialog: CollectJob loads the rule from the library anew at
    // each start.
    ConfigNestParamDlg dialog(this);
    dialog.Init(GetConfigID());
    dialog.ShowModal();
}

// Turns the checked rows into the job that NestRun takes, testing the configuration first, then
// the sheets, then the parts, and loading the rule last. The first problem ends it with a text in
// error, so the job lists may then be only partly filled. They are cleared on entry, which keeps a
// second start from adding to the first.
bool NestingDlg::CollectJob(std::string& error)
{
    m_jobParts.clear();
    m_jobSheets.clear();
    const int64_t configID = GetConfigID();
    if (configID < 0) {
        error = TextOr(NoConfig, "Choose the configuration whose nesting rule applies.");
        return false;
    }
    for (unsigned row = 0; row < static_cast<unsigned>(m_sizes.size()); ++row) {
        if (!m_sheets->GetToggleValue(row, 0))
            continue;
        const int count = NestDlgCount(m_sheets, row, 4);
        const IMaterialSizePtr& size = m_sizes[row];
        // The stock caps the entered count: 10 entered with 4 available gives 4.
        if (count > 0)
            m_jobSheets.push_back({size, std::min(count, std::max(0, size->GetAvailableNum()))});
    }
    if (m_jobSheets.empty()) {
        error = TextOr(NoSheet, "Check at least one sheet with a count and stock.");
        return false;
    }
    for (unsigned row = 0; row < static_cast<unsigned>(m_partIDs.size()); ++row) {
        if (!m_parts->GetToggleValue(row, 0))
            continue;
        const int quantity = NestDlgCount(m_parts, row, 2);
        // A checked part with quantity 0 is skipped silently; it becomes an error only if no other
        // part remains.
        if (quantity <= 0)
            continue;
        const int64_t id = m_partIDs[row];
        const boost::shared_ptr<DBConnect> conn = DataBaseMgr::ConnectPartDB(id);
        PartPtr part = conn ? PartLoader::LoadPart(conn, id, PARTLOAD_ALL) : PartPtr();
        // Closed before the part is tested, so that the early return for an unreadable part does
        // not skip it.
        if (conn)
            conn->CloseConnection();
        const std::string name = m_parts->GetTextValue(row, 1).utf8_string();
        if (!part) {
            error = FillIn(TextOr(PartUnreadable, "The part \"%s\" cannot be read."), {name});
            return false;
        }
        // The configuration's CAM data set, else the part's first.
        PartCamDataPtr camData;
        if (const PartCamDataListPtr sets = part->GetCamDataList())
            for (const PartCamDataPtr& set : *sets) {
                if (set && set->GetParamConfigID() == configID) {
                    camData = set;
                    break;
                }
                // Remembers the first set as the fallback while the search goes on. With sets for
                // configurations 3, 7 and 5 and configuration 7 chosen, the set of 3 is held
                // first, then replaced by that of 7, and the loop ends there.
                if (!camData)
                    camData = set;
            }
        if (!camData) {
            error = FillIn(TextOr(PartWithoutCam, "The part \"%s\" has no CAM data set."), {name});
            return false;
        }
        m_jobParts.push_back({part, camData, quantity});
    }
    if (m_jobParts.empty()) {
        error = TextOr(NoPart, "Check at least one part with a quantity.");
        return false;
    }
    const boost::shared_ptr<DBConnect> lib = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
    const NestingRulePtr rule = lib ? ConfigItemLoader::LoadNestingRule(lib, configID) : NestingRulePtr();
    // Without a library connection or a stored rule the nesting goes on with a default-constructed
    // rule instead of failing.
    m_rule = rule ? *rule : NestingRule();
    return true;
}

namespace {

constexpr const char* kNestRemainingName = "NestRemaining";

// The time the run has left, "H:MM:SS", from its own clock and limit (whole seconds rounded up,
// so that the limit shows at the start and 0:00:00 only at the end).
wxString NestRemainingText(double limitSeconds, double elapsedSeconds)
{
    // Clamped at zero, so a run that goes past its limit shows 0:00:00. With a limit of 60 and 0.2
    // seconds gone, 59.8 is rounded up and shows as 0:01:00.
    const auto left = static_cast<unsigned long>(std::ceil(std::max(0.0, limitSeconds - elapsedSeconds)));
    // For example, 3725 seconds left give 1 hour, 62 % 60 = 2 minutes and 5 seconds: "1:02:05".
    return wxString::Format("%lu:%02lu:%02lu", left / 3600, left / 60 % 60, left % 60);
}

// The remaining time after a step of the run: the toolkit's own estimate follows the gauge,
// which moves in whole seconds, so it lags and reads "unknown" during the first second; the
// dialog shows the run's own instead.
void ShowNestRemaining(wxProgressDialog& progress, double elapsedSeconds)
{
    // The label is found by the name NestLabelProgress gave it. Where the replacement did not
    // succeed there is no such window, and the toolkit's own estimate stays in view.
    if (auto* remaining = dynamic_cast<wxStaticText*>(progress.FindWindow(kNestRemainingName))) {
        const wxString text = NestRemainingText(progress.GetRange(), elapsedSeconds);
        // Set only when the text differs: the loop comes by many times a second while the text
        // changes once, and needless setting could flicker.
        if (remaining->GetLabel() != text)
            remaining->SetLabel(text);
    }
    // An observer, if one is installed, is told of each step after the label is up to date, so it
    // sees what the user sees.
    if (const NestingDlg::ProgressStep& observer = NestingDlg::ProgressStepObserver())
        observer(progress, elapsedSeconds);
}

// The toolkit's progress dialog in the current language: its time captions and its Cancel
// button carry the toolkit's English words, laid out again for the language's lengths; the
// remaining time is the run's own (ShowNestRemaining), the limit at the start.
void NestLabelProgress(wxProgressDialog& progress)
{
    const struct {
        const char* toolkit;
        int id;
    } captions[] = {{"Elapsed time:", ElapsedTime}, {"Remaining time:", RemainingTime}};
    wxStaticText* remainingCaption = nullptr;
    wxStaticText* toolkitRemaining = nullptr;
    // Relies on the toolkit creating its labels in order, each caption directly before its value:
    // the first static text after the remaining-time caption is taken as that value.
    for (wxWindow* child : progress.GetChildren()) {
        if (auto* label = dynamic_cast<wxStaticText*>(child)) {
            if (remainingCaption && !toolkitRemaining && label != remainingCaption) {
                toolkitRemaining = label; // the value stands right after its caption
                continue;
            }
            // The caption is compared with the toolkit's translation of it, since a loaded toolkit
            // catalogue may already have replaced the English.
            for (const auto& caption : captions)
                if (label->GetLabel() == wxGetTranslation(caption.toolkit)) {
                    label->SetLabel(Text(caption.id, caption.toolkit));
                    if (caption.id == RemainingTime)
                        remainingCaption = label;
                }
        }
    }
    // Done after the loop, because the new label becomes a child of the dialog and would change
    // the list being walked.
    if (wxSizer* sizer = toolkitRemaining ? toolkitRemaining->GetContainingSizer() : nullptr) {
        auto* own = new wxStaticText(&progress, wxID_ANY, NestRemainingText(progress.GetRange(), 0), wxDefaultPosition,
                                     wxDefaultSize, toolkitRemaining->GetWindowStyle(), kNestRemainingName);
        // The toolkit's label is hidden and not destroyed, since its dialog keeps a pointer to it
        // and goes on writing its estimate there.
        if (sizer->Replace(toolkitRemaining, own))
            toolkitRemaining->Hide();
        else
            own->Destroy();
    }
    LabelStockButtons(&progress);
    if (wxSizer* sizer = progress.GetSizer()) {
        // The old minimum size is dropped so that it does not hold back the new fit. IncTo then
        // takes the larger of the fitted and the present size in each direction, so the dialog can
        // grow for long captions but does not shrink.
        progress.SetMinSize(wxDefaultSize);
        wxSize size = sizer->ComputeFittingWindowSize(&progress);
        size.IncTo(progress.GetSize());
        progress.SetSize(size);
        progress.Layout();
        progress.CentreOnParent();
    }
}

// The texts one to a line.
std::string NestDlgLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace

bool NestingDlg::Nest(std::string& error)
{
    // Whatever the engine or the parts' geometry throws ends this nesting with its reason, never
    // the program.
    try {
        return NestRun(error);
    } catch (const std::exception& e) {
        error = FillIn(TextOr(NestFailed, "The nesting stopped on an error: %s"), {e.what()});
    } catch (...) {
        error = FillIn(TextOr(NestFailed, "The nesting stopped on an error: %s"), {"?"});
    }
    // After an exception no layout of an earlier start is left behind for BuildTask or the
    // utilization figures to pick up.
    m_result = NestResult();
    return false;
}

// Prepares the engine's input from the job, runs the engine on a worker thread and polls it from
// the UI thread until it is done. It returns false with a text in error when there is nothing to
// run or nothing was laid; exceptions pass through to Nest. On success m_result holds the layout.
bool NestingDlg::NestRun(std::string& error)
{
    std::vector<NestPart> parts;
    std::vector<NestSheet> sheets;
    NestSettings settings = NestJob::SettingsOf(m_rule);
    // A positive override replaces the rule's time limit; zero or less leaves the rule's in force.
    if (m_timeOverride > 0)
        settings.timeLimitSeconds = m_timeOverride;
    // The parts the engine cannot take are told apart; the others nest.
    if (!NestJob::Problem(m_jobParts, m_jobSheets, settings, parts, sheets, m_refused, error, m_rule.IsExcludeCAM() == 0))
        return false;
    // When some parts were refused and no part is left with a quantity, running the engine would
    // be pointless, so the reasons for the refusals become the error.
    if (std::all_of(parts.begin(), parts.end(), [](const NestPart& p) { return p.quantity <= 0; }) && !m_refused.empty()) {
        error = NestDlgLines(m_refused);
        return false;
    }
    // The gauge counts whole seconds: a limit of 12.3 gives 13, and one of 0.4 gives 1. The range
    // must be at least 1 because the loop below stops one short of it.
    const int seconds = std::max(1, static_cast<int>(std::ceil(settings.timeLimitSeconds)));

    // Both flags cross threads and are therefore atomic: stop goes from the progress dialog to the
    // engine, done comes back from the worker.
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    // The engine's latest best layout, measured here as the sheets measure it.
    std::mutex latestLock;
    // Written by the engine's callback on the worker and read by the polling loop, in both cases
    // under latestLock.
    NestResult latest;
    // The version tells the loop whether a new layout has come since it last looked, which spares
    // copying the same one every round. shownVersion belongs to the UI thread alone.
    int latestVersion = 0, shownVersion = 0;
    NestResult result;
    NestEngine engine(parts, sheets, settings);
    // What the run throws is carried to this thread and thrown again after the join.
    std::exception_ptr failure;
    // The worker uses the locals above by reference, so it has to be joined before this method
    // lets go of them. The try block inside is needed because an exception leaving a thread's
    // function ends the program.
    std::thread worker([&] {
        try {
            result = engine.Run(&stop, [&](const NestResult& best, double) {
                const std::lock_guard<std::mutex> lock(latestLock);
                latest = best;
                ++latestVersion;
            });
        } catch (...) {
            failure = std::current_exception();
        }
        // Set last, after the result or the failure is in place, and on both ways out; without it
        // after an exception the polling loop would never end.
        done = true;
    });
    {
        const std::string bestSoFar = TextOr(BestSoFar, "Best utilization so far: %s");
        // The enclosing block ends the progress dialog before the join, so it is gone when an
        // error or a summary box comes up.
        wxProgressDialog progress(IdText(14703), wxString::FromUTF8(FillIn(bestSoFar, {"-"})), seconds, this,
                                  wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_REMAINING_TIME);
        NestLabelProgress(progress);
        const auto start = std::chrono::steady_clock::now();
        wxString text = wxString::FromUTF8(FillIn(bestSoFar, {"-"}));
        while (!done.load()) {
            NestResult shown;
            {
                // Only the copy is made under the lock. The utilizations are worked out after it
                // is released, so the engine's callback does not wait for them.
                const std::lock_guard<std::mutex> lock(latestLock);
                if (latestVersion != shownVersion) {
                    shown = latest;
                    shownVersion = latestVersion;
                }
            }
            // Stays empty when no newer layout came, and the text of the last one is then shown
            // again.
            if (!shown.sheets.empty())
                text = wxString::FromUTF8(
                    FillIn(bestSoFar, {NestDlgPercents(NestedTaskBuilder::Utilizations(shown, m_jobParts, m_jobSheets))}));
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // The value is held below the maximum, at most 59 for a range of 60: without
            // wxPD_AUTO_HIDE the toolkit's dialog would wait at its maximum for the user to close
            // it. Update also handles pending events, which is how the click on Cancel is noticed.
            if (!progress.Update(std::min(seconds - 1, static_cast<int>(elapsed)), text))
                stop = true; // Stop: the engine ends and keeps its best layout
            ShowNestRemaining(progress, elapsed);
            // Limits the polling to about twenty rounds a second, so the loop does not take
            // processor time from the engine.
            wxMilliSleep(50);
        }
    }
    // From here on the worker has ended, so result and failure can be read without a lock.
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    m_result = result;
    if (m_result.sheets.empty()) {
        error = TextOr(NothingFits, "No part fits on the chosen sheets.");
        return false;
    }
    return true;
}

std::vector<double> NestingDlg::Utilizations() const
{
    // Measured with the same job lists the run was given; the layout and the lists have to come
    // from the same start.
    return NestedTaskBuilder::Utilizations(m_result, m_jobParts, m_jobSheets);
}

// Meant to be called after the dialog closed with wxID_OK but before it is destroyed, as the
// layout, the job and the selected configuration are still read from it.
TaskPtr NestingDlg::BuildTask() const
{
    return NestedTaskBuilder::Build(TextOr(NestedTaskName, "Nested Task"), m_result, m_jobParts, m_jobSheets, GetConfigID(),
                                    m_rule.IsCreateGrid() != 0);
}

void NestingDlg::OnNest()
{
    std::string error;
    // The order counts: CollectJob fills the job and the rule that Nest works on, and when it
    // fails the nesting is not begun. Either failure leaves its text in error and returns to the
    // open dialog with the user's entries intact.
    if (!CollectJob(error) || !Nest(error)) {
        QvMessageBox(this, wxString::FromUTF8(error), GetTitle(), MB_OK | MB_ICONWARNING);
        return;
    }
    // One box: the parts refused before the run, then the copies left over.
    std::vector<std::string> told = m_refused;
    if (m_result.UnplacedCount() > 0) {
        // Copies the first layout never reached (Stop or the time) are told apart from copies
        // that found no room.
        const std::string why =
            m_result.cutShort
                ? TextOr(NotReached, "%s copies were not laid out: the nesting was stopped, or its time ran out, "
                                     "before it reached them; the task holds the others. Utilization %s.")
                : TextOr(SomeUnplaced, "%s copies found no place on the chosen sheets (their stock is used up or they "
                                       "do not fit); the task holds the others. Utilization %s.");
        // The percentages come one per laid sheet, so a layout on two sheets may read "85.3 %,
        // 41.0 %".
        told.push_back(FillIn(why, {std::to_string(m_result.UnplacedCount()), NestDlgPercents(Utilizations())}));
    }
    if (!told.empty())
        QvMessageBox(this, wxString::FromUTF8(NestDlgLines(told)), GetTitle(), MB_OK | MB_ICONINFORMATION);
    // Reached only with a layout in m_result, which is what lets the caller build the task on
    // wxID_OK. Refused parts and leftover copies are reported but do not prevent it.
    EndModal(wxID_OK);
}

} // namespace Quorvant
