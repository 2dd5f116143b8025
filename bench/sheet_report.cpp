// The sheet's report pages, in a private copy of the default installation:
//  - a sheet page with all 22 fields, the part list and a 400 x 300 sheet picture, on a sheet
//    of 500 plates with three holes (2,000 loops, a sequence each); budget 2 s. Anchor: one
//    machine path of the same sequences (the page needs the path for 10 of its fields; the
//    builder builds it once);
//  - 1,000 labels (10 stored parts, 100 copies each) with 2 extended-property fields and a
//    Code 128 bar code; budget 5 s. Anchor: the same labels with name fields only, which open
//    no part file (the builder reads a part's extended properties once per run).
// Measured (Debug + sanitizers, shared 8-core host, one run): see the closing note of the work.
#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/ExtPropVal.h"
#include "basedata/FolderNode.h"
#include "basedata/QvFolderHelper.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "expertlib/DefaultParamConfig.h"
#include "expertlib/ParamConfigLoader.h"
#include "materiallib/MatLibLoader.h"
#include "part/PartBuilder.h"
#include "part/PartManager.h"
#include "reportprinter/tests/RptTestSupport.h"
#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/DynImgEntity.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/model/LabelTplEntity.h"
#include "sheet/PartLabelPageBuilder.h"
#include "sheet/SheetProcessor.h"
#include "sheet/ShtPageBuilder.h"
#include "testsupport/TempInstallation.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Times the building of a sheet report page and of a large batch of part labels, each beside a
// simpler anchor run to compare it with. One shared Run opens the databases of a temporary
// installation, then prepares a big sheet with cut sequences and a second sheet of label parts
// stored in the part library. The benchmarks fetch that Run before their timed loops, so its
// set-up is not measured. Templates and page builders are made anew inside the loops, so a
// builder's work counts in full and no builder is reused.
const tagBindItemType SheetFields[] = {
    BIND_SHEET_NAME,      BIND_TASK_NAME,         BIND_PRINT_DATE,        BIND_SHEET_SIZE,       BIND_SHEET_UTILIZATION,
    BIND_MATERIAL_TYPE,   BIND_MATERIAL_THICKNESS, BIND_PART_COUNT,       BIND_TOTAL_PATH_LENGTH, BIND_CUT_PATH_LENGTH,
    BIND_ALL_CONTOUR_LENGTH, BIND_RAPID_MOVE_LENGTH, BIND_PIERCE_COUNT,   BIND_PIERCE_TIME,      BIND_CUT_TIME,
    BIND_RAPID_MOVE_TIME, BIND_TOTAL_TIME,        BIND_CUT_COST,          BIND_RAPID_MOVE_COST,  BIND_PIERCE_COST,
    BIND_TOTAL_COST};

// The constructor's steps depend on each other: the databases must be open before the default
// configuration is read, and its ID is needed by the big sheet and by StoreLabelParts.
struct Run {
    Run()
    {
        // Set before InitDB, so that the databases are looked for under the temporary
        // installation's root.
        QvFolderHelper::SetProductPath(install.Root());
        DataBaseMgr::GetInstance()->InitDB();
        const auto exp = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
        configID = ParamConfigLoader::LoadDflParamConfig(exp)->GetParamConfigID();
        // Each plate has its outline and three holes, four loops in all, so 500 plates give 2,000
        // loops to sequence.
        sequences.PlaceHolePlates(500, 3);
        big = boost::make_shared<Sheet>();
        big->SetMatSizeID(MatLibLoader::GetDflMatSize(DataBaseMgr::GetInstance()->GetMatLibDBConnect()));
        big->SetParamConfigID(configID);
        big->SetPartPmts(sequences.Layout().Placements());
        big->SetPartInsts(sequences.Instances());
        big->SetCutSeqs(sequences.SequenceAll(1));
        // Comes after the size, placements, instances and sequences are set, because it works from
        // the sheet as it stands.
        SheetProcessor::UpdateSheetCache(big);
        StoreLabelParts();
    }
    // This body runs before the members are destroyed, so the database manager is released while
    // the installation still exists.
    ~Run()
    {
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }
    void StoreLabelParts()
    {
        const auto main = DataBaseMgr::GetInstance()->GetMainDBConnect();
        // Both folder checks come before the tree is loaded, since the part library folder is then
        // looked up in that tree by its ID.
        DataCenterItemWriter::CheckWorkspaceFolder(main);
        DataCenterItemWriter::CheckPartLibraryFolder(main);
        auto const folder = boost::dynamic_pointer_cast<FolderNode>(
            DataCenterItemLoader::LoadProductTree(main)->GetSubItemList()->GetItemByID(
                DataCenterItemWriter::PartLibraryFolderID));
        for (int i = 0; i < 10; ++i) {
            PartPtr const part = PartBuilder::BuildRectPart("P" + std::to_string(i), 100, 50, configID);
            // The names "Customer" and "Urgent" must match those LabelPage asks for. One is a
            // string and the other a boolean, so the labels show two kinds of value.
            part->GetExtPropValList()->push_back(boost::make_shared<ExtPropVal>(
                boost::make_shared<ExtPropType>("Customer", BDT_STRING), Variant("C" + std::to_string(i))));
            part->GetExtPropValList()->push_back(
                boost::make_shared<ExtPropVal>(boost::make_shared<ExtPropType>("Urgent", BDT_BOOL), Variant::FromBool(1)));
            // The properties are added before this call, so they belong to the part when it is
            // saved.
            PartManager::SaveNewPart(part, folder, 0);
            // Ten by ten copies make the 100 labels of each part. The steps of 110 and 60 leave a
            // gap of 10 between rectangles of 100 x 50.
            labelLayout.PlaceGrid(part, Point2D(0, 100.0 * i), 10, 10, 110, 60);
        }
        labels = boost::make_shared<Sheet>();
        labels->SetPartPmts(labelLayout.Placements());
        labels->SetPartInsts(labelLayout.Instances(1));
    }

    // Declared first, so it is destroyed last, after the sheets and fixtures below.
    TempInstallation install;
    int64_t configID = -1;
    SequenceSheet sequences;
    SheetPtr big;
    SheetFixture labelLayout;
    SheetPtr labels;
};

// The Run is built on the first call and shared by all four benchmarks, whichever of them runs
// first.
Run& TheRun()
{
    static Run run;
    return run;
}

// Stacks one field per entry of SheetFields on the left, with the picture to their right and the
// part list below. The 21 text fields and the bound picture make 22 bound items.
ReportTplPagePtr SheetPage()
{
    std::vector<ITplEntityPtr> entities;
    int top = 40;
    for (tagBindItemType item : SheetFields) {
        auto field = MakeTplEntity<FieldTplEntity>(40, top, 300, top + 18);
        field->SetBindItemType(item);
        entities.push_back(field);
        // Fields are 18 high and start every 20, from 40 on. The last of the 21 starts at 440 and
        // top ends at 460, so the grid is placed at 470.
        top += 20;
    }
    auto picture = MakeTplEntity<DynImgEntity>(320, 40, 720, 340);
    picture->SetBindItemType(BIND_SHEET_PREVIEW);
    entities.push_back(picture);
    GridTplEntityPtr const grid = MakeGrid(top + 10, 30, 20, 5, {40, 120, 60, 100, 80, 80});
    const tagBindItemType columns[] = {BIND_ROW_NUM, BIND_PART_NAME, BIND_PART_COUNT, BIND_PART_SIZE, BIND_PART_AREA, BIND_PART_WEIGHT};
    // The six bindings pair by index with the six column widths given to MakeGrid; a column added
    // to one list needs its partner in the other, and this bound raised.
    for (size_t k = 0; k < 6; ++k)
        grid->GetGridColumnList()->at(k)->SetBindItemType(columns[k]);
    entities.push_back(grid);
    ReportTplPagePtr page = MakeRptTplPage();
    page->GetTplEntityList()->assign(entities.begin(), entities.end());
    return page;
}

void SheetReportPage(benchmark::State& state)
{
    Run& r = TheRun();
    for (auto _ : state) {
        // A new builder in each pass has to compute the machine path itself, which is the work the
        // anchor below is compared with.
        ShtPageBuilder builder(r.big, "Task");
        benchmark::DoNotOptimize(builder.GenRptPageList(SheetPage()));
    }
}
BENCHMARK(SheetReportPage)->Unit(benchmark::kMillisecond)->Iterations(1);

// Converts the same sequences as the sheet page uses, with a default-constructed point as the
// first argument and no page around it.
void MachinePathAnchor(benchmark::State& state)
{
    Run& r = TheRun();
    for (auto _ : state)
        benchmark::DoNotOptimize(CutNodeManager::CutSequences2CutNodes(Point2D(), r.big->GetCutSeqs()));
}
BENCHMARK(MachinePathAnchor)->Unit(benchmark::kMillisecond)->Iterations(1);

// Both label benchmarks share this layout. Only the two text fields change with the flag; the bar
// code is bound to the part name either way, so its cost is in both timings.
ReportTplPagePtr LabelPage(bool extended)
{
    auto frame = MakeTplEntity<LabelTplEntity>(0, 0, 240, 100);
    frame->SetRowCount(10);
    frame->SetColumnCount(3);
    auto name = MakeTplEntity<FieldTplEntity>(5, 5, 235, 20);
    name->SetBindItemType(BIND_PART_NAME);
    auto second = MakeTplEntity<FieldTplEntity>(5, 25, 235, 40);
    second->SetBindItemType(BIND_PART_SIZE);
    auto code = MakeTplEntity<BarCodeTplEntity>(5, 45, 235, 95);
    code->SetBindItemType(BIND_PART_NAME);
    // The item bindings set above stay in place; the property names are added on top of them.
    if (extended) {
        name->SetExtPropName("Customer");
        second->SetExtPropName("Urgent");
    }
    return MakeRptTplPage({frame, name, second, code});
}

void LabelsWithExtendedProperties(benchmark::State& state)
{
    Run& r = TheRun();
    for (auto _ : state)
        benchmark::DoNotOptimize(PartLabelPageBuilder(r.labels, "Task", LabelPage(true)).GenRptPageList());
}
BENCHMARK(LabelsWithExtendedProperties)->Unit(benchmark::kMillisecond)->Iterations(1);

// Differs from the benchmark above only in the flag given to LabelPage, so the gap between the two
// timings is the price of the extended properties.
void LabelsWithNamesOnly(benchmark::State& state)
{
    Run& r = TheRun();
    for (auto _ : state)
        benchmark::DoNotOptimize(PartLabelPageBuilder(r.labels, "Task", LabelPage(false)).GenRptPageList());
}
BENCHMARK(LabelsWithNamesOnly)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
