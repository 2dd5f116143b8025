#pragma once
// A reset dialog of a part made to reset the sheet instead: the same page, rule, save and
// loops, walked over every placement of the sheet (each CAM data set once, start cuts under
// the placement's matrix), and recorded as one SheetFeatureStateCommand.
#include "partlayout/editor/SheetFeatureStateCommand.h"
#include "partlayout/model/PartPlacementList.h"

#include <boost/make_shared.hpp>

#include <cstdint>

class wxWindow;

namespace Quorvant {

template <class PartDlg>
class SheetResetDlg : public PartDlg {
public:
    // Before the modal run: the sheet's configuration and its placements; the editor data
    // of the sheet's view for the command.
    void Init(int64_t paramConfigId, PartPlacementListPtr partPmts, EditorData editorData = {})
    {
        ResetOnPartSteps::Targets targets;
        if (partPmts)
            for (const PartPlacementPtr& partPmt : *partPmts)
                if (partPmt && partPmt->GetCamData())
                    targets.push_back({partPmt->GetCamData().get(), partPmt->GetMatrix()});
        m_pPartPmts = partPmts;
        this->SetTargets(paramConfigId, std::move(targets),
                         [partPmts](const std::string& name, const EditorData& data) -> ResetFeaturesOnPartCommandPtr {
                             return boost::make_shared<SheetFeatureStateCommand>(name, data, partPmts);
                         },
                         std::move(editorData));
    }

protected:
    SheetResetDlg(int templateId, wxWindow* parent) : PartDlg(templateId, parent) {}

private:
    // Keeps the placements (and so their CAM data sets) for the walk.
    PartPlacementListPtr m_pPartPmts;
};

} // namespace Quorvant
