#pragma once
// The background task that turns one sheet into its NC program: it loads the sheet's parameter
// configuration and material size, fills the part and sheet information for the machine's
// driver script, computes the sheet's cut-node path as the simulation runs it and, unless the
// user canceled by then, has the NC generator of the configuration's machine write the code.
//
// Progress: 0 % "Load data from Expert Library...", 25 % "Pre-process the sheet...", 50 %
// "Generating the cutting path...", then the canceled flag is read once under the progress
// mutex: when set, the finished flag and "The task has been canceled." (no NC code); otherwise
// 75 % "Generating NC Code", the code, 100 % and, one second later, the finished flag, both
// with "The NC-Generation task has been executed successfully.". During generation Cancel
// stops the driver's running call (so does the product option's driver call limit); a
// canceled generation ends as a canceled run, with no NC code and an event-log line.
//
// Library data the task cannot do without (the configuration, its lead and sequencing rules,
// the material size, the machine) is checked: a miss gives the debug warning WarnMissingData
// and an event-log error naming what is missing, and the run ends as a canceled one.
//
// A part whose loops come closer than their kerf (NarrowMaterial), or with the software's
// offset a loop that offset cannot make (PartPmtManager::FindUnoffsetLoops), cannot be cut as
// drawn: the run makes no NC code for its sheet, shows an error box naming the part and the places, writes
// it to the event log and ends as a canceled one.
//
// The run reads the libraries through connections of its own (SheetTaskRun); the generator,
// and with it the embedded interpreter, lives on the worker for the run only.
#include "basedata/DataProperty.h"
#include "basedata/TaskEx.h"
#include "cutsequence/CutNodeList.h"
#include "partlayout/model/PartPlacementList.h"
#include "postprocessor/NCCodeData.h"
#include "postprocessor/driparam/DriParamTypes.h"
#include "sheet/Sheet.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Quorvant {

class GenNCTask : public TaskEx {
public:
    using Sleeper = std::function<void(std::chrono::milliseconds)>;
    static constexpr std::chrono::milliseconds FinalPause{1000};
    static constexpr double StepPercent = 25;
    static constexpr const char* WarnMissingData = "61091";
    static constexpr const char* LogTaskName = "NC generation";

    explicit GenNCTask(SheetPtr sheet);
    // Copies share the sheet, the sleeper and the results; the task part is new.
    GenNCTask(const GenNCTask& other);
    GenNCTask& operator=(const GenNCTask& other);
    ~GenNCTask() override;

    void Run() override;

    const SheetPtr& GetSheet() const { return m_sheet; }
    // The results of the run (empty before it has made them, and the code after a cancel).
    CutNodeListPtr GetCutNodeList() const;
    std::shared_ptr<NCCodeData> GetNCCodeData() const;
    void SetSleeper(Sleeper sleeper) { m_sleep = std::move(sleeper); }

    // The error text for the first part of the placements whose loops come closer than their
    // kerf, or, with the software's offset, that has a loop the offset cannot make (a hole
    // narrower than its kerf); empty when every part can be cut.
    static std::string NarrowPartOf(const PartPlacementList& placements, bool softwareOffset = false);
    // The sheet's name and the size's properties (material, thickness, width, height): the X
    // extent is the sheet's "height" for the driver, the Y extent its "width".
    static std::shared_ptr<SheetInfo> BuildSheetInfo(const std::string& sheetName, const DataProperty& sizeProp);

private:
    void EndMissing(double percent, const std::string& what);

    SheetPtr m_sheet;
    Sleeper m_sleep;
    mutable std::mutex m_resultLock;
    CutNodeListPtr m_cutNodes;
    std::shared_ptr<NCCodeData> m_code;
};

using GenNCTaskPtr = boost::shared_ptr<GenNCTask>;

} // namespace Quorvant
