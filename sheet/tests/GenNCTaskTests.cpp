// The NC-generation task: the part and sheet information it hands the driver, its texts
// whole, its reports, Cancel seen once after the path, the real interpreter with the seeded
// sample driver (its program passing the NC checker), and missing library data ending the run as a canceled one.
#include "sheet/tests/SheetTaskFixture.h"

#include "machinelib/MacItemLoader.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ParamConfigWriter.h"
#include "sheet/AutoSeqTask.h"
#include "sheet/GenNCTask.h"
#include "postprocessor/NCPartInfo.h"
#include "sheet/SheetProcessor.h"
#include "machinelib/DriverPackage.h"
#include "machinelib/DriverPackageKey.h"
#include "machinelib/MacItemWriter.h"
#include "postprocessor/tests/support/DriverVariants.h"
#include "postprocessor/tests/support/NCCheck.h"
#include "testsupport/TempDir.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Renders a part ID as decimal text, because strPartIDList holds strings. A 64-bit value needs at
// most 20 characters with its sign, so 32 bytes leave room for the terminator.
std::string IdText(int64_t id)
{
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64, id);
    return text;
}

// Copies the rows in order into std::string, so that tests compare contents and not pointers. The
// row list is dereferenced unchecked, so callers first assert that the task has code.
std::vector<std::string> CodeRows(const NCCodeData& code)
{
    std::vector<std::string> rows;
    for (const NCRowPtr& r : *code.GetNCRowList())
        rows.emplace_back(r->GetNCRow());
    return rows;
}

// The members are public because the static break functions of GenNCTaskMissing reach them through
// a GenNCTaskTest reference, which protected access would not allow.
class GenNCTaskTest : public SheetTaskTest {
public:
    GenNCTaskPtr Task() { return MakeTask<GenNCTask>(); }
    static boost::shared_ptr<DBConnect> MacLib() { return DataBaseMgr::GetInstance()->GetMacLibDBConnect(); }
    int64_t MachineID() const
    {
        // Goes from the configuration to its expert library item and from there to the machine,
        // anew on each call. It therefore needs the configuration to be still in the library.
        return ExpLibItemLoader::GetMacIDByExpLibItem(ExpLib(), ParamConfigLoader::GetExpLibItemID(ExpLib(), ConfigID()));
    }
};

} // namespace

TEST(GenNCTaskInfo, PartsAreCountedOncePerPartInPartIdOrderWithTheirUnturnedBoxes)
{
    SeqSheetFixture seq;
    seq.PlaceGrid(SeqPart::Plate, Point2D(0, 0), 3, 4, 120, 70);
    seq.Place(SeqPart::Ring, Point2D(600, 0));
    // The 3 x 4 grid gives 12 plates and this turned one makes 13. A box taken from this copy
    // would be 50 x 100 instead of 100 x 50.
    seq.Place(SeqPart::Plate, Point2D(800, 300), M_PI / 2);
    const PartPlacementList& placements = *seq.Sheet().Layout().Placements();
    const std::shared_ptr<PartInfoList> info = NCPartInfo::Build(placements);

    // The expected order is taken from the placement list itself. The size is asserted first
    // because the index arithmetic below relies on there being exactly two parts.
    const IntegerListPtr order = placements.GetPartIDList();
    ASSERT_EQ(order->size(), 2u);
    std::vector<std::string> ids;
    for (int64_t id : *order)
        ids.push_back(IdText(id));
    EXPECT_EQ(info->strPartIDList, ids);
    // Finds which of the two slots holds the plate, so the checks do not depend on which part got
    // the lower ID; 1 - plate is then the ring.
    const size_t plate = ids[0] == IdText(seq.GetPart(SeqPart::Plate)->GetID()) ? 0 : 1;
    EXPECT_EQ(info->iPartCountList[plate], 13) << "3 x 4 and one more";
    EXPECT_EQ(info->iPartCountList[1 - plate], 1);
    EXPECT_EQ(info->strPartNameList[plate], seq.GetPart(SeqPart::Plate)->GetName());
    EXPECT_DOUBLE_EQ(info->dPartWidthList[plate], 100) << "the turned copy does not change the box";
    EXPECT_DOUBLE_EQ(info->dPartHeightList[plate], 50);
    EXPECT_DOUBLE_EQ(info->dPartWidthList[1 - plate], 40);
}

TEST(GenNCTaskInfo, TheSheetIsFilledCrosswiseAndItsTextsGoWhole)
{
    // BuildSheetInfo reads the items by position: material, thickness, X extent, Y extent. The two
    // extents differ (3000 and 1500) so that a swap would show: the X extent has to arrive as the
    // height.
    DataProperty size;
    size.AddProperty(DataPropItem(Variant(std::string("Stahl"))));
    size.AddProperty(DataPropItem(Variant(2.0)));
    size.AddProperty(DataPropItem(Variant(3000.0)));
    size.AddProperty(DataPropItem(Variant(1500.0)));
    const std::shared_ptr<SheetInfo> sheet = GenNCTask::BuildSheetInfo("Blech 1", size);
    EXPECT_EQ(sheet->strSheetname, "Blech 1");
    EXPECT_EQ(sheet->strMaterial, "Stahl");
    EXPECT_EQ(sheet->dThickness, 2.0);
    EXPECT_EQ(sheet->dSheetHeight, 3000.0) << "the X extent";
    EXPECT_EQ(sheet->dSheetWidth, 1500.0);

    // Texts go whole, however long, as the generator passes its own.
    std::string cjk;
    for (int i = 0; i < 100; ++i)
        cjk += "\xE6\x9D\xBF"; // three bytes each: 300 bytes
    const std::string name = "Blech \xC3\x84 " + cjk;
    DataProperty long_;
    long_.AddProperty(DataPropItem(Variant("Ma\xC3\x9F-Stahl " + cjk)));
    // Items 1 to 3 are thickness and extents taken over from the short case, so only the texts
    // differ between the two calls.
    for (int i = 1; i < 4; ++i)
        long_.AddProperty(size.GetItem(i));
    const std::shared_ptr<SheetInfo> whole = GenNCTask::BuildSheetInfo(name, long_);
    EXPECT_EQ(whole->strSheetname, name);
    EXPECT_EQ(whole->strMaterial, "Ma\xC3\x9F-Stahl " + cjk);
}

TEST_F(GenNCTaskTest, CancelIsSeenOnceAfterThePath)
{
    const GenNCTaskPtr task = Task();
    // Cancel comes with the very first report, yet 16607 and 16611 still follow before 16606. The
    // path stage thus runs to its end before the cancel takes effect.
    const std::vector<RecordingProgressWnd::Entry> entries = Run(task, SheetTaskText::TranslateString(16601));
    EXPECT_EQ(Texts(entries), Lines({16601, 16607, 16611, 16606}));
    ASSERT_FALSE(entries.empty());
    // The closing report stays at the percentage of the last stage reached: 16611 stands at 50 in
    // a full run too.
    EXPECT_EQ(entries.back().percent, 50);
    EXPECT_EQ(entries.back().finished, 1);
    EXPECT_TRUE(task->GetCutNodeList()) << "the path was made";
    EXPECT_FALSE(task->GetNCCodeData());
    EXPECT_TRUE(m_pauses.empty());

    // This call has to come before the PaneSpy is made, since it covers the case without a pane.
    // The second call has a pane, but the canceled task has no code to put in it.
    EXPECT_FALSE(SheetProcessor::FillNcPane(*m_sheet, *task, MacRouterEditorPtr())) << "no pane";
    PaneSpy pane;
    EXPECT_FALSE(SheetProcessor::FillNcPane(*m_sheet, *task, MacRouterEditorPtr()));
    EXPECT_TRUE(pane.calls.empty()) << "the pane keeps what it shows";
}

TEST_F(GenNCTaskTest, TheSampleDriverWritesTheSheetsCode)
{
    // An automatically sequenced sheet, then the same without sequences.
    const AutoSeqTaskPtr sequencing = MakeTask<AutoSeqTask>();
    Run(sequencing);
    // Without this check an empty sequencing result would let the test go on with a sheet that has
    // nothing to cut.
    ASSERT_FALSE(m_sheet->GetCutSeqs()->empty());
    m_sheet->SetName("Blech \xC3\x84 Ma\xC3\x9F \xE9\x9B\xB6");
    // The sequencing run above records into the same list, so it is emptied to let the count of
    // one pause below belong to the NC task alone.
    m_pauses.clear();

    const GenNCTaskPtr task = Task();
    const std::vector<RecordingProgressWnd::Entry> entries = Run(task);
    EXPECT_EQ(Texts(entries), Lines({16601, 16607, 16611, 16610, 16614, 16614}));
    std::vector<double> percents;
    for (const auto& e : entries)
        percents.push_back(e.percent);
    // Exact comparison of doubles is fine here, as multiples of 25 have an exact binary form.
    EXPECT_EQ(percents, (std::vector<double>{0, 25, 50, 75, 100, 100}));
    ASSERT_EQ(m_pauses.size(), 1u);
    EXPECT_EQ(m_pauses[0], std::chrono::milliseconds(1000));
    // Five of the six reports come before the pause: the first 16614 shows 100 percent, one second
    // passes, and the second 16614 closes the run.
    EXPECT_EQ(m_reportsBeforePause, 5u);
    const std::shared_ptr<NCCodeData> code = task->GetNCCodeData();
    ASSERT_TRUE(code);
    EXPECT_TRUE(code->IsComplete());
    // Each message box fails the test with its own text, so the log tells what the run complained
    // about.
    for (const MessageRequest& m : Messages())
        ADD_FAILURE() << m.text;
    const std::vector<std::string> rows = CodeRows(*code);
    // Fatal on purpose: the checks below read rows[1] and the last two rows, which must exist.
    ASSERT_GT(rows.size(), 10u);
    EXPECT_EQ(rows.front(), "%") << "the driver's header";
    EXPECT_EQ(std::vector<std::string>(rows.end() - 2, rows.end()), (std::vector<std::string>{"M30", "%"}));
    EXPECT_GT(task->GetCutNodeList()->size(), 10u);
    EXPECT_EQ(rows[1], "O1000 (Blech \xC3\x84 Ma\xC3\x9F \xE9\x9B\xB6)") << "the name whole, in UTF-8";
    EXPECT_EQ(code->GetNCCodePage(), NCEncoding::Utf8) << "the seeded sample machine";
    // The program is fit for the machine: beam, head and compensation follow the path.
    const NCCheckResult checked = RunNCChecker(rows, *task->GetCutNodeList());
    EXPECT_EQ(checked.status, 0) << checked.output;

    PaneSpy pane;
    const MachineParamPtr machine = SheetProcessor::LoadSheetMachine(*m_sheet);
    ASSERT_TRUE(machine);
    EXPECT_TRUE(SheetProcessor::FillNcPane(*m_sheet, *task, MacRouterEditorPtr()));
    EXPECT_EQ(pane.calls, (std::vector<std::string>{"init " + m_sheet->GetName() + " " + machine->GetNCPostfix(), "show 1 0"}));
    // Compares the shared pointers: the pane must hold the very code object of the task, not an
    // equal one.
    EXPECT_EQ(pane.code, code);
    ASSERT_TRUE(pane.shapes);
    EXPECT_FALSE(pane.shapes->empty());

    // With no sequences left the run still has to deliver code, not end as canceled. The driver
    // writes its header and tail around an empty path, hence fewer rows than before.
    m_sheet->GetCutSeqs()->clear();
    m_pauses.clear();
    const GenNCTaskPtr empty = Task();
    Run(empty);
    ASSERT_TRUE(empty->GetNCCodeData());
    const std::vector<std::string> bare = CodeRows(*empty->GetNCCodeData());
    ASSERT_GE(bare.size(), 3u) << "header and tail";
    EXPECT_EQ(bare.front(), "%");
    EXPECT_EQ(bare.back(), "%");
    EXPECT_LT(bare.size(), rows.size());
}

TEST_F(GenNCTaskTest, CancelStopsALoopingDriverAndTheNextGenerationRuns)
{
    // The machine's driver loops in InitDriver (its call limit is the default minute).
    const MachineItemPtr machine = MacItemLoader::LoadMacItem(MacLib(), MachineID());
    ASSERT_TRUE(machine && machine->GetMacParam());
    // Kept so that the machine can get its working driver back for the second half of the test.
    const DriverDataPtr sample = machine->GetMacParam()->GetDriverData();
    TempDir folder;
    FillDriverVariant(folder.Path(), "sample");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Pack reads the folder. The new class inherits from the sample facade and
    // replaces only InitDriver, which never returns.
    std::ofstream(folder.Path() / "DriFacade.py", std::ios::trunc)
        << "from sample_facade import DriFacade as _Sample\n\nclass DriFacade(_Sample):\n"
           "    def InitDriver(self, *args):\n        while True:\n            pass\n";
    const std::filesystem::path file = folder.Path() / "loops.QVDri";
    std::string error;
    ASSERT_TRUE(DriverPackage::Pack(folder.Path(), file, DriverPackageKey::Get(), error)) << error;
    auto looping = DriverDataPtr(new DriverData);
    looping->SetDriName("loops");
    looping->SetID(sample->GetID());
    DriverData::Bytes bytes;
    ASSERT_TRUE(DriverPackage::ReadFile(file, bytes));
    looping->SetDriData(bytes);
    ASSERT_TRUE(MacItemWriter::SaveDriverData(MacLib(), MachineID(), looping, 0, 1));

    const GenNCTaskPtr task = Task();
    const auto start = std::chrono::steady_clock::now();
    // Cancel comes with 16610, the report before the driver runs. As InitDriver never returns by
    // itself, the run can end only by breaking into the interpreter.
    const std::vector<RecordingProgressWnd::Entry> entries = Run(task, SheetTaskText::TranslateString(16610));
    // The bound of 10 seconds lies well under the one minute call limit, so a run ended by that
    // limit would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "ended by Cancel, not by the limit";
    EXPECT_EQ(Texts(entries), Lines({16601, 16607, 16611, 16610, 16606}));
    EXPECT_FALSE(task->GetNCCodeData()) << "no code after a cancel";
    EXPECT_TRUE(Messages().empty()) << "a cancel shows no box";

    // Right after, with the sample again: the interpreter is free and the code complete.
    ASSERT_TRUE(MacItemWriter::SaveDriverData(MacLib(), MachineID(), sample, 0, 1));
    m_pauses.clear();
    const GenNCTaskPtr next = Task();
    Run(next);
    ASSERT_TRUE(next->GetNCCodeData());
    EXPECT_TRUE(next->GetNCCodeData()->IsComplete());
    EXPECT_EQ(CodeRows(*next->GetNCCodeData()).front(), "%");
}

namespace {

// One way of breaking the library: what becomes the test's name suffix, breakIt removes the data,
// and logged is the text looked for in the error log. breakIt takes the fixture as an argument
// because the cases are built before any fixture exists.
struct GenNCMissingCase {
    const char* what;
    void (*breakIt)(GenNCTaskTest&);
    const char* logged;
};

class GenNCTaskMissing : public GenNCTaskTest, public ::testing::WithParamInterface<GenNCMissingCase> {
public:
    // A failing ASSERT_TRUE returns only from this helper and not from the test that called it, so
    // the test body has to ask for fatal failures itself.
    static void DeleteConfig(GenNCTaskTest& t) { ASSERT_TRUE(ParamConfigWriter::DeleteConfig(t.ExpLib(), t.ConfigID(), 1)); }
    static void DeleteSize(GenNCTaskTest& t) { ASSERT_TRUE(MatLibWriter::DeleteMatSize(t.MatLib(), t.SizeID(), 1)); }
    static void DeleteMachine(GenNCTaskTest& t)
    {
        // The ID is resolved before the delete. The configuration stays in place, so it goes on
        // naming a machine that is gone.
        const std::string id = std::to_string(t.MachineID());
        DataBaseMgr::GetInstance()->GetMacLibDBConnect()->ExecuteModify("delete from macLib_macItem where id = " + id + ";", 0);
    }
};

} // namespace

TEST_P(GenNCTaskMissing, EndsAsCanceledWithoutCode)
{
    GetParam().breakIt(*this);
    // Stops if the library could not be broken; otherwise the task would run on complete data and
    // fail with misleading messages.
    if (HasFatalFailure())
        return;
    // Counted after the break and before the run, so that exactly one new message can be put down
    // to the task.
    const size_t messagesBefore = Messages().size();
    const GenNCTaskPtr task = Task();
    const std::vector<RecordingProgressWnd::Entry> entries = Run(task);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().text, SheetTaskText::TranslateString(16606));
    EXPECT_EQ(entries.back().finished, 1);
    EXPECT_FALSE(task->GetNCCodeData());
    EXPECT_TRUE(m_pauses.empty());
    const std::vector<MessageRequest> messages = Messages();
    ASSERT_EQ(messages.size(), messagesBefore + 1);
    EXPECT_NE(messages.back().text.find(GenNCTask::WarnMissingData), std::string::npos);
    EXPECT_TRUE(LoggedError(GetParam().logged)) << GetParam().logged;
}

// The lambda turns what into the test name, for example
// Library/GenNCTaskMissing.EndsAsCanceledWithoutCode/DeletedSize. GoogleTest needs these names to
// be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Library, GenNCTaskMissing,
    ::testing::Values(GenNCMissingCase{"DeletedConfiguration", &GenNCTaskMissing::DeleteConfig, "parameter configuration"},
                      GenNCMissingCase{"DeletedSize", &GenNCTaskMissing::DeleteSize, "material size"},
                      GenNCMissingCase{"DeletedMachine", &GenNCTaskMissing::DeleteMachine, "machine"}),
    [](const ::testing::TestParamInfo<GenNCMissingCase>& info) { return std::string(info.param.what); });
