// The driver script host: packages made by the packer from the sample driver and small
// overlays, loaded into the embedded interpreter and called with a fixed call script; what
// comes back, what is recorded, what stays in Cache; the arguments a driver receives; one
// interpreter at a time, each with fresh module state.
#include "machinelib/MacItemLoader.h"
#include "machinelib/MacLibText.h"
#include "machinelib/tests/MacLibFixture.h"
#include "postprocessor/DriverFacade.h"
#include "postprocessor/EmbeddedInterpreter.h"
#include "postprocessor/NCContainer.h"
#include "postprocessor/tests/support/DriverVariants.h"
#include "utility/CryptoUtil.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>
#include <pybind11/embed.h>
#include <zip.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <regex>
#include <set>
#include <thread>
#include <unistd.h>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using Testing::SourceDir;
using Testing::TempDir;

// What one pass of the call script gave. The sections are kept beside the rows so that a test can
// feed them to an NCContainer after the facade that made them has ended.
struct ScriptRun {
    std::vector<std::string> rows; // "<method>: <text>" in call order
    std::vector<NCSectionPtr> sections;
};

// Every method once, with node index and kind for the node calls.
ScriptRun RunScript(DriverFacade& facade)
{
    ScriptRun run;
    RET_INFO ret;
    // InitDriver returns no section, so it has no entry in the list below. What a driver notes
    // there can only show up through a later call, as the probe variant does in its header.
    facade.InitDriver(nullptr, nullptr, nullptr, nullptr, NCContainer::CanCount, ret);
    auto arc = std::make_shared<ArcInfo>();
    // A value other than the default, so that the probe's "center x 12.5" proves the arc's own
    // data reached the driver.
    arc->centerPt.dX = 12.5;
    std::vector<std::pair<std::string, NCSectionPtr>> calls;
    calls.emplace_back("OutputHeader", facade.OutputHeader(ret));
    // The braces that end a node call hold its node index first; a failure in that call is
    // recorded under this index, such as 4 for OutputCutArc and 7 for OutputResetInstruction.
    calls.emplace_back("OutputSelectTool", facade.OutputSelectTool(std::make_shared<ToolInfo>(), nullptr, nullptr, nullptr, ret, {0, 1}));
    calls.emplace_back("OutputSeqLoopInfo", facade.OutputSeqLoopInfo(std::make_shared<SeqLoopInfo>(), ret, {1, 2}));
    calls.emplace_back("OutputDoPierce", facade.OutputDoPierce(PtParam{1, 2}, 1, 1, 0, 0, ret, {2, 5}));
    calls.emplace_back("OutputTraceLine", facade.OutputTraceLine(PtParam{0, 0}, PtParam{1, 2}, ret, {3, 2}));
    calls.emplace_back("OutputCutArc", facade.OutputCutArc(arc, 0, 1, ret, {4, 4}));
    calls.emplace_back("OutputCutLine", facade.OutputCutLine(PtParam{1, 2}, PtParam{3, 4}, 1, 0, ret, {5, 3}));
    calls.emplace_back("OutputUnPierce", facade.OutputUnPierce(PtParam{3, 4}, 1, 0, ret, {6, 6}));
    calls.emplace_back("OutputResetInstruction", facade.OutputResetInstruction(ret, {7, 9}));
    calls.emplace_back("OutputTail", facade.OutputTail(ret));
    for (const auto& [method, section] : calls) {
        // Each call has to return a section even when the driver did not load or raised, because
        // the loop reads through the pointer right after this check.
        EXPECT_TRUE(section) << method;
        for (const std::string& text : section->strNCRowList)
            run.rows.push_back(method + ": " + text);
        run.sections.push_back(section);
    }
    return run;
}

// Builds driver packages for the tests and collects host messages in a sink of its own, so that a
// test can check that none were shown.
class DriverFacadeTest : public Testing::MacLibTest {
protected:
    DriverFacadeTest() { m_sink->SetEchoToStderr(false); }

    DriverDataPtr Variant(const std::string& name)
    {
        // The folder lasts only as long as this function, so the package has to be complete when
        // PackFolder returns.
        TempDir folder;
        Testing::FillDriverVariant(folder.Path(), name);
        return PackFolder(name, folder.Path());
    }

    // A package whose archive holds an entry that climbs out of the folder, zipped here (the
    // packer writes plain names only) and enciphered with the installation's key.
    DriverDataPtr ZipSlip()
    {
        const fs::path zipFile = m_work / "slip.zip";
        int error = 0;
        zip_t* z = zip_open(zipFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(z, nullptr);
        // libzip does not copy a buffer source; it reads the bytes when the archive is closed, so
        // they must live until then. The static array does, and the 0 passed as the last argument
        // below tells libzip not to free it.
        static const char body[] = "class DriFacade:\n    pass\n";
        // The second entry is a proper DriFacade, so a load that fails does so because of the
        // climbing entry and not for want of the module or class.
        for (const char* name : {"../escape.py", "DriFacade.py"}) {
            zip_source_t* source = zip_source_buffer(z, body, sizeof body - 1, 0);
            EXPECT_GE(zip_file_add(z, name, source, ZIP_FL_ENC_UTF_8), 0) << name;
        }
        // Closing is what writes the archive to disk, so it has to come before the file is
        // enciphered.
        EXPECT_EQ(zip_close(z), 0);
        const fs::path package = m_work / "slip.QVDri";
        EXPECT_EQ(CryptoUtil::PerformEnCrypt(zipFile.string(), package.string(), DriverPackageKey::Get(), 0), 1);
        return ReadPackage("slip", package);
    }

    // The sample enciphered with a key other than the installation's.
    DriverDataPtr OtherKey()
    {
        const fs::path package = m_work / "other.QVDri";
        std::string error;
        EXPECT_TRUE(DriverPackage::Pack(SourceDir() / "machinelib/driver/sample", package, "0BADC0DE", error)) << error;
        // The name given here is the one the load error quotes, as in "other" in the expected
        // text.
        return ReadPackage("other", package);
    }

    TempDir m_work;
    // Declared before m_scopedSink, which is built from it and is destroyed first.
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scopedSink{m_sink};
};

TEST_F(DriverFacadeTest, EveryVariantLoadsOrFailsAsRecordedAndLeavesCacheAsItWas)
{
    // One expected error. Method and node index must match exactly; of the text, only the listed
    // parts must occur. A node index of -1 belongs to a call made without a node, such as
    // LoadDriver or OutputHeader.
    struct Error {
        std::string method;
        int nodeIndex;
        std::vector<std::string> says;
    };
    // Rows lists only what the variant writes beyond the sample. For bad_can these say can 999 and
    // can 1000: CanCount is 1000, so 999 is the last valid can, and the refusal is expected at row
    // 1.
    struct Case {
        std::string variant;
        bool loaded;
        std::vector<Error> errors;
        std::vector<std::string> rows;
        int refusedRow; // the first row the container refuses, -1 for none
    } cases[] = {
        {"sample", true, {}, {}, -1},
        {"no_module", false, {{"LoadDriver", -1, {"\"no_module\"", "does not import", "No module named 'DriFacade'"}}}, {}, -1},
        {"no_class", false, {{"LoadDriver", -1, {"\"no_class\"", "has no class \"DriFacade\""}}}, {}, -1},
        {"ctor_raises", false, {{"LoadDriver", -1, {"cannot be made", "RuntimeError: no machine behind this driver"}}}, {}, -1},
        {"no_reset", true, {{"OutputResetInstruction", 7, {DriverFacade::ResetMissingText, "no method"}}}, {"OutputHeader: header"}, -1},
        {"raises_after_row", true, {{"OutputCutArc", 4, {"ValueError: arc fault", "DriFacade.py\", line 8, in OutputCutArc"}}},
         {"OutputCutArc: G02 before the fault", "OutputCutLine: G01 after the fault"}, -1},
        {"bad_section", true, {}, {"OutputTail: M30", "OutputTail: %"}, 2},
        {"bad_can", true, {}, {"OutputHeader: in can 999", "OutputHeader: in can 1000"}, 1},
        {"lazy_import", true, {{"OutputHeader", -1, {"ModuleNotFoundError", "helper_module"}}}, {}, -1},
        {"zip_slip", false, {{"LoadDriver", -1, {"\"slip\"", "the archive does not unpack"}}}, {}, -1},
        {"other_key", false, {{"LoadDriver", -1, {"\"other\"", "cannot be loaded: the"}}}, {}, -1},
    };
    const auto cacheBefore = CacheEntries();
    // Filled by the first case, so "sample" has to stay at the head of the table: the later cases
    // subtract these rows from their own.
    std::set<std::string> sampleRows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        DriverDataPtr package = c.variant == "zip_slip" ? ZipSlip() : c.variant == "other_key" ? OtherKey() : Variant(c.variant);
        // Declared outside the facade's scope: the sections are read after the facade has ended,
        // so they must not depend on it.
        ScriptRun run;
        {
            DriverFacade facade;
            EXPECT_EQ(facade.LoadDriver(package), c.loaded);
            EXPECT_EQ(facade.IsLoaded(), c.loaded);
            // Checked while the facade is still alive, so even a loaded driver may leave nothing
            // in Cache; the check at the end of the case covers the unload.
            EXPECT_EQ(CacheEntries(), cacheBefore);
            // The script also runs after a failed load. The calls must then add no errors, since
            // the count below still allows only the one from LoadDriver.
            run = RunScript(facade);
            const auto& errors = facade.GetErrors().GetErrors();
            // Has to be an ASSERT, as the loop indexes the expected errors with the recorded ones'
            // index.
            ASSERT_EQ(errors.size(), c.errors.size()) << (errors.empty() ? "" : errors[0].text);
            for (size_t i = 0; i < errors.size(); ++i) {
                EXPECT_EQ(errors[i].method, c.errors[i].method);
                EXPECT_EQ(errors[i].nodeIndex, c.errors[i].nodeIndex);
                for (const std::string& part : c.errors[i].says)
                    EXPECT_NE(errors[i].text.find(part), std::string::npos) << part << " not in:\n" << errors[i].text;
            }
        }
        // The rows of the variant's own methods: those of the sample's are left out.
        if (c.variant == "sample") {
            // Without rows from the sample nothing would be subtracted later, and this case would
            // pass without having shown anything.
            EXPECT_FALSE(run.rows.empty());
            sampleRows.insert(run.rows.begin(), run.rows.end());
        }
        // For the sample itself this stays empty, since its rows were added to the set just above.
        // A row that a variant shares with the sample, method and text alike, is left out too.
        std::vector<std::string> own;
        for (const std::string& r : run.rows)
            if (!sampleRows.count(r))
                own.push_back(r);
        EXPECT_EQ(own, c.rows);
        NCContainer container;
        container.Init();
        // Holds the first refusal only: later sections are still added, but the test for a
        // negative value keeps them from overwriting it. It stays -1 when the container takes
        // everything.
        int refused = -1;
        for (const NCSectionPtr& s : run.sections) {
            NCContainer::Result r = container.AddSection(s);
            if (!r.ok && refused < 0)
                refused = r.row;
        }
        EXPECT_EQ(refused, c.refusedRow);
        EXPECT_EQ(CacheEntries(), cacheBefore);
    }
    // An unpacker that followed "../escape.py" would write one level above its own folder, so
    // neither the installation root nor the temp folder may hold the file.
    EXPECT_FALSE(fs::exists(Root() / "escape.py"));
    EXPECT_FALSE(fs::exists(QvFolderHelper::GetTempPath() / "escape.py"));

    // The host shows no box: the generator shows one per generation.
    EXPECT_TRUE(m_sink->Messages().empty());
}

TEST_F(DriverFacadeTest, ADriFacadeInTheCurrentFolderIsNeverImported)
{
    TempDir here;
    // This file has the right name and class, so the load would succeed if the current folder were
    // searched for modules.
    std::ofstream(here / "DriFacade.py") << "class DriFacade:\n    pass\n";
    const fs::path previous = fs::current_path();
    fs::current_path(here.Path());
    DriverFacade facade;
    bool loaded = facade.LoadDriver(Variant("no_module"));
    // The current folder belongs to the whole process. It is restored before the first check, so a
    // failing ASSERT cannot leave later tests in a folder that is about to go.
    fs::current_path(previous);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(facade.GetErrors().Size(), 1u);
    EXPECT_NE(facade.GetErrors().GetErrors()[0].text.find("No module named 'DriFacade'"), std::string::npos);
}

// The probe variant writes a row for what it receives: the method, the argument's position and its
// kind. InitDriver is called with null pointers, yet the driver is expected to see objects, with
// the machine reading as empty name and zeros.
TEST_F(DriverFacadeTest, ADriverReceivesTheKindsOfEveryCallAndItsRetInfoReachesTheCaller)
{
    DriverFacade facade;
    ASSERT_TRUE(facade.LoadDriver(Variant("probe")));
    ScriptRun run = RunScript(facade);
    // The text after << is evaluated only when the check fails, so the first error is not read
    // from an empty list.
    EXPECT_TRUE(facade.GetErrors().IsEmpty()) << facade.GetErrors().GetErrors()[0].text;
    std::string all;
    for (const std::string& r : run.rows)
        all += r + "\n";
    // The RET_INFO codes show one object passed along the script, with each output call adding
    // one: OutputHeader sees 0, OutputSelectTool 1, and after seven more calls
    // OutputResetInstruction sees 8 and OutputTail 9.
    const char* expected[] = {
        "OutputHeader: InitDriver 0 O Quorvant::PartInfoList *",
        "OutputHeader: InitDriver 1 O Quorvant::SheetInfo *",
        "OutputHeader: InitDriver 2 O Quorvant::MachineInfo *",
        "OutputHeader: InitDriver 3 O Quorvant::NCConfigItemList *",
        "OutputHeader: InitDriver 4 i 1000",
        "OutputHeader: InitDriver 5 O Quorvant::RET_INFO *",
        "OutputHeader: InitDriver machine '' 0.0 0.0 0",
        "OutputHeader: OutputHeader ret O Quorvant::RET_INFO * code 0",
        "OutputSelectTool: OutputSelectTool 0 O Quorvant::ToolInfo *",
        "OutputSelectTool: OutputSelectTool 3 O Quorvant::CondInfoList *",
        "OutputSelectTool: OutputSelectTool ret O Quorvant::RET_INFO * code 1",
        "OutputSeqLoopInfo: OutputSeqLoopInfo 0 O Quorvant::SeqLoopInfo *",
        "OutputDoPierce: OutputDoPierce 0 O Quorvant::PtParam *",
        "OutputDoPierce: OutputDoPierce 1 i 1",
        "OutputDoPierce: OutputDoPierce 4 i 0",
        "OutputTraceLine: OutputTraceLine 1 O Quorvant::PtParam *",
        "OutputCutArc: OutputCutArc 0 O Quorvant::ArcInfo *",
        "OutputCutArc: OutputCutArc 2 i 1",
        "OutputCutArc: OutputCutArc center x 12.5",
        "OutputCutLine: OutputCutLine 2 i 1",
        "OutputUnPierce: OutputUnPierce 2 i 0",
        "OutputResetInstruction: OutputResetInstruction ret O Quorvant::RET_INFO * code 8",
        "OutputTail: OutputTail ret O Quorvant::RET_INFO * code 9",
    };
    // The added line end makes the match run to the end of a row, so "1 i 1" is not found in "1 i
    // 10".
    for (const char* e : expected)
        EXPECT_NE(all.find(std::string(e) + "\n"), std::string::npos) << e << " not in:\n" << all;
    // OutputDoPierce has five arguments of its own, at positions 0 to 4, so a row for position 5
    // would mean the probe took the section for one of them.
    EXPECT_EQ(all.find("OutputDoPierce 5"), std::string::npos) << "the section and RET_INFO are the last two";

    RET_INFO ret;
    // Starts away from zero to show both directions: the driver reads the caller's 41, adds one,
    // and 42 comes back.
    ret.iRetCode = 41;
    facade.OutputHeader(ret);
    EXPECT_EQ(ret.iRetCode, 42);
    EXPECT_EQ(ret.strDbgMsg, "OutputHeader");
}

// The host hands the objects of one call to the next only while the driver keeps none of them:
// a driver that keeps a point, a section, a list of it, a RET_INFO or a member of an arc reads
// what its own call received, and one that deletes what it received gets live objects next.
TEST_F(DriverFacadeTest, WhatADriverKeepsHoldsTheValuesOfItsOwnCall)
{
    DriverFacade facade;
    ASSERT_TRUE(facade.LoadDriver(Variant("keeps")));
    RET_INFO ret;
    facade.InitDriver(nullptr, nullptr, nullptr, nullptr, NCContainer::CanCount, ret);
    std::vector<std::string> rows;
    // ASSERT_TRUE in a lambda returns from the lambda only: a null section is reported and
    // skipped, and the test goes on.
    const auto add = [&](const NCSectionPtr& section) {
        ASSERT_TRUE(section);
        rows.insert(rows.end(), section->strNCRowList.begin(), section->strNCRowList.end());
    };
    const auto arc = [](double x) {
        auto info = std::make_shared<ArcInfo>();
        info->centerPt.dX = x;
        return info;
    };
    std::vector<int> codes;
    for (const PtParam& end : {PtParam{3, 4}, PtParam{5, 6}}) {
        // A new RET_INFO for each line, so the driver reads "ret 0" each time. It hands back the
        // end point's x as the code, which gives 3 and 5 here and 11 for the last line.
        RET_INFO line;
        add(facade.OutputCutLine(PtParam{0, 0}, end, 0, 0, line, {0, 3}));
        codes.push_back(line.iRetCode);
    }
    add(facade.OutputCutArc(arc(12.5), 0, 0, ret, {1, 4}));
    add(facade.OutputCutArc(arc(20), 0, 0, ret, {2, 4}));
    add(facade.OutputTraceLine(PtParam{0, 0}, PtParam{7, 8}, ret, {3, 2}));
    add(facade.OutputTraceLine(PtParam{0, 0}, PtParam{9, 10}, ret, {4, 2}));
    // Four other calls lie between this line and the previous one, so "kept end 5 6" and "kept ret
    // 5" show that none of them wrote over the kept objects.
    RET_INFO line;
    add(facade.OutputCutLine(PtParam{0, 0}, PtParam{11, 12}, 0, 0, line, {5, 3}));
    codes.push_back(line.iRetCode);
    EXPECT_TRUE(facade.GetErrors().IsEmpty()) << facade.GetErrors().GetErrors()[0].text;
    // In the second line call the driver still reads 3 4 and code 3 from the first, before its own
    // 5 6. Had the host reused the kept objects, the kept rows would show the new values.
    EXPECT_EQ(rows, (std::vector<std::string>{"ret 0", "end 3 4", "ret 0", "kept end 3 4", "kept section ids 1", "kept ret 3",
                                              "end 5 6", "centre 12.5", "kept centre 12.5", "centre 20", "rapid 7", "rapid 9",
                                              "ret 0", "kept end 5 6", "kept section ids 1", "kept ret 5", "end 11 12"}));
    EXPECT_EQ(codes, (std::vector<int>{3, 5, 11}));
}

TEST_F(DriverFacadeTest, EveryInterpreterStartsWithFreshModuleState)
{
    // Packed once, so both rounds load the same package and only the interpreter is new. If module
    // state outlived it, the second round would not start at count 0 again.
    DriverDataPtr counter = Variant("counter");
    for (int round = 0; round < 2; ++round) {
        DriverFacade facade;
        ASSERT_TRUE(facade.LoadDriver(counter));
        std::vector<std::string> counted;
        // The loop binds to a member of the returned ScriptRun, which keeps the whole temporary
        // alive until the loop ends.
        for (const std::string& r : RunScript(facade).rows)
            if (r.find(": count ") != std::string::npos)
                counted.push_back(r);
        // The sample's proxy class of RET_INFO, then the one the header registered.
        EXPECT_EQ(counted, (std::vector<std::string>{"OutputHeader: count 0 ret RET_INFO", "OutputTail: count 1 ret RetProxy"}))
            << "round " << round;
    }
}

TEST_F(DriverFacadeTest, LoadAndUnloadCyclesRunClean)
{
    DriverDataPtr sample = Variant("sample");
    // Compared only after the last cycle, so anything a single load left behind would add up over
    // the 20 rounds.
    const auto cacheBefore = CacheEntries();
    for (int cycle = 0; cycle < 20; ++cycle) {
        DriverFacade facade;
        ASSERT_TRUE(facade.LoadDriver(sample)) << "cycle " << cycle;
        RET_INFO ret;
        EXPECT_EQ(facade.OutputHeader(ret)->strNCRowList.front(), "%");
    }
    EXPECT_EQ(CacheEntries(), cacheBefore);
}

TEST_F(DriverFacadeTest, OneInterpreterAtATime)
{
    // Held by pointer so that the test can end it at a chosen moment further down.
    auto first = std::make_unique<EmbeddedInterpreter>();
    ASSERT_TRUE(first->IsRunning()) << first->GetError();

    // A start that cannot wait fails with an error and leaves the running one alone.
    {
        EmbeddedInterpreter refused{std::chrono::milliseconds(0)};
        EXPECT_FALSE(refused.IsRunning());
        EXPECT_NE(refused.GetError().find("still holds the Python interpreter"), std::string::npos);
    }
    // The refused start and its destruction must not have shut down the interpreter that was
    // already running.
    EXPECT_EQ(pybind11::eval("6 * 7").cast<int>(), 42);
    {
        const auto cacheBefore = CacheEntries();
        DriverFacade facade{std::chrono::milliseconds(0)};
        EXPECT_FALSE(facade.LoadDriver(Variant("sample")));
        // The facade passes its waiting time on to the interpreter, and the refusal arrives as an
        // ordinary load error rather than as an endless wait.
        ASSERT_EQ(facade.GetErrors().Size(), 1u);
        EXPECT_NE(facade.GetErrors().GetErrors()[0].text.find("still holds the Python interpreter"), std::string::npos);
        EXPECT_EQ(CacheEntries(), cacheBefore);
    }

    // A second one on another thread starts only after the first has ended.
    std::mutex lock;
    std::condition_variable changed;
    bool secondWaiting = false;
    // Atomic because the second thread reads it without taking the lock.
    std::atomic<bool> firstEnded{false};
    bool secondRan = false, secondSawFirstEnded = false;
    std::thread second([&] {
        {
            std::lock_guard<std::mutex> g(lock);
            secondWaiting = true;
        }
        changed.notify_all();
        // Blocks here while the first interpreter lives, so the flag read next tells whether the
        // wait was kept.
        EmbeddedInterpreter mine;
        secondSawFirstEnded = firstEnded.load();
        secondRan = mine.IsRunning() && pybind11::eval("1 + 1").cast<int>() == 2;
    });
    {
        std::unique_lock<std::mutex> g(lock);
        // The predicate covers a notification sent before this thread began to wait. It shows only
        // that the second thread is about to ask for the interpreter, not that it is already
        // blocked.
        ASSERT_TRUE(changed.wait_for(g, std::chrono::seconds(30), [&] { return secondWaiting; }));
    }
    // Set before the reset: the second thread may go on the moment the first interpreter ends, and
    // would read false if the order were turned round.
    firstEnded = true;
    first.reset();
    // The two results are plain bools, so they may be read only after the join.
    second.join();
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(secondSawFirstEnded);
}

} // namespace
} // namespace Quorvant

namespace Quorvant {
namespace {

// The default installation as built, with its keys and the sample machine's seeded package.
class SeededDriverTest : public Testing::MacLibTest {
protected:
    SeededDriverTest() : MacLibTest(false) {}
};

TEST_F(SeededDriverTest, TheSampleMachinesPackageLoadsAndLeavesCacheEmpty)
{
    DataBaseMgr* mgr = DataBaseMgr::GetInstance();
    ASSERT_TRUE(mgr->InitDB().empty());
    auto conn = mgr->GetMacLibDBConnect();
    ASSERT_TRUE(conn);
    IntegerListPtr visible = MacItemLoader::GetVisibleMacList(conn);
    ASSERT_TRUE(visible && visible->size() > 0);
    DriverDataPtr driver = MacItemLoader::LoadDriverData(conn, visible->at(0));
    // An empty package would make the load below fail for a reason that has nothing to do with the
    // host.
    ASSERT_GT(driver->GetDriSize(), 0);

    // Taken after the database work, so the comparison covers only what loading the driver does.
    const auto cacheBefore = CacheEntries();
    DriverFacade facade;
    EXPECT_TRUE(facade.LoadDriver(driver));
    EXPECT_TRUE(facade.IsLoaded());
    EXPECT_TRUE(facade.GetErrors().IsEmpty());
    EXPECT_EQ(CacheEntries(), cacheBefore);
    RET_INFO ret;
    facade.InitDriver(nullptr, nullptr, nullptr, nullptr, NCContainer::CanCount, ret);
    EXPECT_EQ(facade.OutputResetInstruction(ret, {0, 9})->strNCRowList, StrVector{"M72 (RESET)"});
    EXPECT_TRUE(facade.GetErrors().IsEmpty());
}

} // namespace
} // namespace Quorvant

namespace Quorvant {
namespace {

// The sample with a DriFacade.py of the test's own in the folder.
void DriverFacadeTestFillBounded(const std::filesystem::path& folder, const std::string& facade)
{
    // The sample has to be laid down first: the new DriFacade.py replaces the one in the folder,
    // and its base class comes from the sample_facade module there.
    Testing::FillDriverVariant(folder, "sample");
    // The given text becomes the class body, so it must be indented by four spaces. The stream is
    // a temporary, closed at the end of the statement, so the file is complete before it is
    // packed.
    std::ofstream(folder / "DriFacade.py", std::ios::trunc)
        << "from sample_facade import DriFacade as _Sample\nimport time\n\nclass DriFacade(_Sample):\n" << facade;
}

} // namespace

// Calls that each stay within the limit are never stopped, however long they take together:
// the watchdog times each call from when it first sees it. Each takes 0.7 of the limit, so
// that a watchdog that stops calls early (at half their limit, say) fails here.
TEST_F(DriverFacadeTest, CallsWithinTheLimitAreNeverStoppedHoweverLongTheyTakeTogether)
{
    Testing::TempDir folder;
    DriverFacadeTestFillBounded(folder.Path(),
                                "    def OutputCutLine(self, *args):\n        time.sleep(0.7)\n        _Sample.OutputCutLine(self, *args)\n");
    DriverFacade facade;
    facade.SetCallLimit(std::chrono::milliseconds(1000));
    ASSERT_TRUE(facade.LoadDriver(PackFolder("slow_lines", folder.Path())));
    RET_INFO ret;
    facade.InitDriver(nullptr, nullptr, nullptr, nullptr, NCContainer::CanCount, ret);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(facade.OutputCutLine(PtParam{0, 0}, PtParam{1.0 + i, 0}, 0, 0, ret, {i, 3})->strNCRowList.size(), 1u) << i;
    // Three sleeps of 0.7 s make 2.1 s, over twice the limit of 1 s. This proves that the slow
    // override really ran; without it the test could pass on quick calls.
    EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    EXPECT_EQ(facade.GetStop(), DriverFacade::Stop::None);
    EXPECT_TRUE(facade.GetErrors().IsEmpty()) << facade.GetErrors().GetErrors()[0].text;
}

TEST_F(DriverFacadeTest, AStuckDriverCallEndsWithinItsLimitOrOnCancelAndTheNextRunStartsAtOnce)
{
    // The method is the one in which the stop must be recorded; cancel chooses whether the user's
    // cancel or the time limit ends the call.
    struct Case {
        const char* name;
        const char* facade;
        const char* method;
        bool cancel;
    };
    // The loops differ in what a stop must get through: one catches Exception over and over, so an
    // ordinary exception could be swallowed, one sits in a single sleep that runs no Python code,
    // and one never pauses.
    const Case cases[] = {
        {"init_loops", "    def InitDriver(self, *args):\n        while True:\n            try:\n                pass\n            except Exception:\n                pass\n",
         "InitDriver", false},
        {"header_sleeps", "    def OutputHeader(self, section, ret):\n        time.sleep(3600)\n", "OutputHeader", false},
        {"canceled_loop", "    def OutputHeader(self, section, ret):\n        while True:\n            pass\n", "OutputHeader", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempDir folder;
        DriverFacadeTestFillBounded(folder.Path(), c.facade);
        const DriverDataPtr package = PackFolder(c.name, folder.Path());
        // Declared before the facade's scope, because the cancel check holds a reference to it and
        // must not outlive it.
        std::atomic<bool> cancel{false};
        std::chrono::steady_clock::time_point canceledAt;
        {
            DriverFacade facade;
            // With 60 s the limit cannot be what ends the canceled case within a second, so only
            // the cancel can.
            facade.SetCallLimit(c.cancel ? std::chrono::milliseconds(60000) : std::chrono::milliseconds(300));
            facade.SetCancelCheck([&] { return cancel.load(); });
            ASSERT_TRUE(facade.LoadDriver(package));
            std::thread canceler;
            if (c.cancel)
                canceler = std::thread([&] {
                    // Gives the driver time to enter its loop, so that a running call is canceled.
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    // Taken before the flag is set, so the measured span covers the whole
                    // reaction. The join further down makes it readable from the test's thread.
                    canceledAt = std::chrono::steady_clock::now();
                    cancel = true;
                });
            RET_INFO ret;
            // The span covers both calls: when InitDriver is the one stopped, OutputHeader is
            // skipped and must add next to nothing.
            const auto start = std::chrono::steady_clock::now();
            facade.InitDriver(nullptr, nullptr, nullptr, nullptr, NCContainer::CanCount, ret);
            facade.OutputHeader(ret);
            const auto end = std::chrono::steady_clock::now();
            EXPECT_TRUE(facade.OutputTail(ret)->strNCRowList.empty()) << "calls after the stop are skipped";
            // Joined before the ASSERT below, which could otherwise return while the thread is
            // still joinable and end the process.
            if (canceler.joinable())
                canceler.join();
            if (c.cancel)
                EXPECT_LT(end - canceledAt, std::chrono::seconds(1)) << "Cancel ends the call within a second";
            else
                EXPECT_LT(end - start, std::chrono::milliseconds(300) + std::chrono::seconds(1)) << "the limit ends the call";
            EXPECT_EQ(facade.GetStop(), c.cancel ? DriverFacade::Stop::Canceled : DriverFacade::Stop::TimedOut);
            // Calls skipped after the stop record nothing, so only the stopped call's error is
            // there.
            ASSERT_EQ(facade.GetErrors().Size(), 1u);
            const DriverError& e = facade.GetErrors().GetErrors()[0];
            EXPECT_EQ(e.method, c.method);
            EXPECT_NE(e.text.find(c.cancel ? "was canceled" : "did not end within its time limit of 300 ms"), std::string::npos)
                << e.text;
            EXPECT_NE(e.text.find("DriFacade.py"), std::string::npos) << "the driver's traceback: " << e.text;
        }

        // The interpreter is free at once: the sample runs right after.
        DriverFacade next{std::chrono::milliseconds(0)};
        // This facade may not wait at all, so the load succeeds only if the stopped facade gave up
        // the interpreter when its scope ended.
        ASSERT_TRUE(next.LoadDriver(Variant("sample")));
        RET_INFO ret;
        EXPECT_EQ(next.OutputHeader(ret)->strNCRowList.front(), "%");
        EXPECT_TRUE(next.GetErrors().IsEmpty());
    }
}

} // namespace Quorvant
