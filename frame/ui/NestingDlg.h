#pragma once
// "From Auto Nesting": the parts to nest (every part of the data center, each with the number
// of copies wanted, the one entered last while the program runs; the CAM data set of the chosen configuration, else the part's first), the
// sheets (the library's sizes with their available stock, several allowed, remnants and
// polygon sizes included), the configuration whose nesting rule applies ("Nest Param..." edits
// it in "Config Nest Param"), and Nest. Nest lays the copies out on a worker thread, bounded by
// the rule's allowed time, under a progress dialog that shows the best utilization so far and
// the time left of that allowed time;
// Stop keeps the best layout found. The dialog then closes with OK and BuildTask gives the
// task of the layout.
//
// The same dialog serves "From Auto Nesting On CCD Photo": without a camera the sheet outline
// comes from a drawing file; the dialog then names the file and lists that polygon sheet first.
#include "frame/Task.h"
#include "nesting/NestJob.h"

#include <wx/dialog.h>

#include <functional>
#include <string>
#include <vector>

class wxButton;
class wxChoice;
class wxDataViewListCtrl;
class wxProgressDialog;
class wxStaticText;

namespace Quorvant {

class NestingDlg : public wxDialog {
public:
    // photoSheet: a polygon size read from a drawing in place of a photo (not in the library),
    // and the note saying so; empty for the plain command.
    explicit NestingDlg(wxWindow* parent, IMaterialSizePtr photoSheet = {}, const std::string& photoNote = {});

    // The checked parts and sheets and the configuration as the engine's job; false with the
    // reason when nothing is checked or a part cannot be loaded.
    bool CollectJob(std::string& error);
    // Runs the engine on the collected job under the progress dialog; false with the reason
    // when it placed nothing or failed (no exception leaves it). The parts the engine cannot
    // take are refused before the run, each with its reason (Refused), and the others nest.
    bool Nest(std::string& error);
    const std::vector<std::string>& Refused() const { return m_refused; }

    const NestResult& GetResult() const { return m_result; }
    int64_t GetConfigID() const;
    // The task of the result: one sheet per laid sheet (see NestedTaskBuilder).
    TaskPtr BuildTask() const;

    // Test seams: the lists as a person fills them.
    wxDataViewListCtrl* PartList() const { return m_parts; }
    wxDataViewListCtrl* SheetList() const { return m_sheets; }
    wxChoice* ConfigChoice() const { return m_config; }
    // The seconds allowed in place of the rule's (0: the rule's).
    void SetTimeLimitOverride(double seconds) { m_timeOverride = seconds; }
    // Called after every step of the progress dialog with the seconds elapsed (tests watch the
    // dialog through it); empty by default.
    using ProgressStep = std::function<void(wxProgressDialog& progress, double elapsedSeconds)>;
    static ProgressStep& ProgressStepObserver()
    {
        static ProgressStep observer;
        return observer;
    }
    // The utilization of each laid sheet of the result, as the sheet itself gives it (the parts'
    // net area over the sheet's area).
    std::vector<double> Utilizations() const;

private:
    void FillParts();
    // The row's quantity as the one the part's row shows when the dialog opens again.
    void KeepQuantity(unsigned row);
    void FillSheets();
    void FillConfigs();
    void OnNestParam();
    void OnNest();
    bool NestRun(std::string& error);

    wxDataViewListCtrl* m_parts = nullptr;
    wxDataViewListCtrl* m_sheets = nullptr;
    wxChoice* m_config = nullptr;
    wxStaticText* m_summary = nullptr;
    std::vector<int64_t> m_partIDs;
    std::vector<IMaterialSizePtr> m_sizes;
    std::vector<int64_t> m_configIDs;
    IMaterialSizePtr m_photoSheet;

    std::vector<NestJobPart> m_jobParts;
    std::vector<NestJobSheet> m_jobSheets;
    NestingRule m_rule;
    NestResult m_result;
    std::vector<std::string> m_refused;
    double m_timeOverride = 0.0;
};

} // namespace Quorvant
