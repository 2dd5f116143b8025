/*
 * Builds the input of an NC generation run without the application around it. Configuration, rules
 * and machine are loaded from the two library databases by the configuration's id; the placed
 * parts are then analysed, sequenced automatically and turned into a cut-node path. Each step
 * feeds the next, so their order matters. Problems come back as text in the fault member, not as
 * an exception or assertion, and the caller has to look at it first.
 */
#include "postprocessor/tests/support/SheetNCInput.h"

#include "basedata/DataBaseMgr.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutSequenceManager.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/LeadAssignmentRule.h"
#include "expertlib/ParamConfigLoader.h"
#include "machinelib/MacItemLoader.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/PartPlacement.h"
#include "postprocessor/NCPartInfo.h"

#include <boost/make_shared.hpp>

#include <cinttypes>
#include <cstdio>

namespace Quorvant::Testing {

SheetNCInput SheetNCInput::Make(SeqSheetFixture& layout, int64_t configID)
{
    SheetNCInput input;
    const auto exp = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
    const auto mac = DataBaseMgr::GetInstance()->GetMacLibDBConnect();
    input.config = ParamConfigLoader::LoadParamConfig(exp, configID);
    auto rule = input.config ? boost::dynamic_pointer_cast<CutSequenceGenerationRule>(
                                   input.config->GetItemByType(PARAMCONFIG_ITEM_SEQUENCE))
                             : CutSequenceGenerationRulePtr();
    // A configuration that did not load and one without a sequencing rule both end here, because a
    // null config yields a null rule. Machine, path, parts and sheet are then still unset.
    if (!rule) {
        input.fault = "the configuration has no sequencing rule";
        return input;
    }
    // Has to come before the sequencing and the path building below, since both work from this
    // same rule object.
    rule->GetCollisionAvoidParam()->SetIsGenerateAvoidPath(0);
    auto leads = boost::dynamic_pointer_cast<LeadAssignmentRule>(input.config->GetItemByType(PARAMCONFIG_ITEM_LEAD));
    input.machine = MacItemLoader::LoadMacItem(
        mac, ExpLibItemLoader::GetMacIDByExpLibItem(exp, ParamConfigLoader::GetExpLibItemID(exp, configID)));

    const ConfigData data(leads, rule, SeqSheetFixture::SheetSize());
    const PartInstanceListPtr insts = layout.Instances();
    const PartInstanceRectMap rects = insts->GetAllLoopInstanceRect();
    PartTopItemMap items;
    const PartInstTopItemListPtr top = PartPmtManager::CalcPartTopStruct(insts, rects, items);
    const OuterLoopGeomMap outer = PartPmtManager::CalcOutLoopGeom(insts);
    auto sequences = boost::make_shared<CutSequenceList>();
    const PartPlacementListPtr placements = layout.Sheet().Layout().Placements();
    const Point2D start = CutSequenceManager::GetAutoSequenceStartPoint(sequences, &data);
    // Uncut loops do not stop the build: with 2 left over, fault reads "2 loops are left uncut"
    // and the path is still made from the sequences found.
    const int uncut = CutSequenceManager::AutoSequence(placements, insts, sequences, rects, top.get(), items, outer, &data);
    if (uncut != 0)
        input.fault = std::to_string(uncut) + " loops are left uncut";
    // The lead rule is optional: without one, a default-constructed rule stands in, whereas the
    // sequencing rule was checked above.
    input.path = CutNodeManager::CutSequences2CutNodes_4_simulate(start, *placements, *insts, sequences,
                                                                  leads ? *leads : LeadAssignmentRule(), *rule, data.GetMatSize());
    input.parts = NCPartInfo::Build(*placements);
    input.sheet = std::make_shared<SheetInfo>();
    input.sheet->strSheetname = "Blech 1";
    input.sheet->strMaterial = "sequencing sheet";
    input.sheet->dThickness = 1;
    input.sheet->dSheetHeight = SeqSheetFixture::Width;
    input.sheet->dSheetWidth = SeqSheetFixture::Height;
    return input;
}

} // namespace Quorvant::Testing
