#pragma once
// What the five reset-on-part dialogs share: a rule page dialog (RulePageDlgBase) that shows one
// rule of the CAM data set's configuration and, on OK, re-assigns that feature kind on every
// loop of the set that it applies to (ResetOnPartSteps). The dialog has the rule pages' colour.
//
// OK: a rule that the page reports modified is saved first with its item's modify date, in one
// transaction. A save that fails is rolled back and reported (the expert library named), no
// loop is reset and the dialog stays open. Otherwise the reset is made without asking, filed as
// one undoable command named by the dialog's title, the done message is shown and the dialog
// ends with 1. Cancel ends with 2 and changes nothing.
#include "cutfeature/PartCamData.h"
#include "cutfeature/editor/ResetOnPartSteps.h"
#include "cutfeature/editor/ResetOnPartText.h"
#include "dbwrapper/DBConnect.h"
#include "uilib/EditorData.h"
#include "expertlib/ui/RulePageDlgBase.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>

namespace Quorvant {

class ResetOnPartDlgBase : public RulePageDlgBase {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    // Makes the empty command that records a reset (name, editor data).
    using CommandMaker = std::function<ResetFeaturesOnPartCommandPtr(const std::string&, const EditorData&)>;

    static constexpr int ProductTitle = 11501;
    static constexpr int SaveFailedText = ResetOnPartText::SaveFailed;

    // The CAM data set to reset, and the editor data of the part's view for the command.
    void Init(PartCamDataPtr camData, EditorData editorData = {});
    PartCamDataPtr GetCamData() const { return m_camData; }

    bool OnInitDialog() override;

protected:
    ResetOnPartDlgBase(int templateId, int doneTextId, wxWindow* parent);

    // In place of Init: the sets to walk with their matrices, the configuration whose rule is
    // shown, and the maker of the command (empty: a plain ResetFeaturesOnPartCommand).
    void SetTargets(int64_t configID, ResetOnPartSteps::Targets targets, CommandMaker makeCommand,
                    EditorData editorData);

    int64_t ConfigID() const { return m_configID; }
    const ResetOnPartSteps::Targets& Targets() const { return m_targets; }

    // Loads the configuration's rule and shows it on the page.
    virtual void LoadAndShow(const DBConnectPtr& expLib, const DBConnectPtr& macLib) = 0;
    // Saves the page's rule when it is modified; false when a save failed.
    virtual bool SaveParam(const DBConnectPtr& expLib) = 0;
    // Resets the loops of the targets from the page's rule, tracked on the command.
    virtual void Reset(const DBConnectPtr& expLib, const DBConnectPtr& macLib, ResetFeaturesOnPartCommand& command) = 0;

    // Saves a rule that is modified (RuleItemStore); true when nothing was to be saved.
    template <class RulePtr>
    static bool SaveIfModified(const DBConnectPtr& expLib, const RulePtr& rule)
    {
        return !rule || !rule->IsModified() || ResetOnPartSteps::SaveRule(expLib, rule);
    }

private:
    void LoadPage() override;
    void OnOk() override;
    void OnCancel() override;

    int m_doneTextId;
    PartCamDataPtr m_camData;
    int64_t m_configID = -1;
    ResetOnPartSteps::Targets m_targets;
    CommandMaker m_makeCommand;
    EditorData m_editorData;
};

} // namespace Quorvant
