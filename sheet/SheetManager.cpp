/*
 * Creates, saves, copies, checks and deletes sheets, each stored in a database file found by the
 * sheet's id, and draws their preview pictures. The saves run open, write, close and then set the
 * modified flag from the result; on failure the file made for the save is removed again. Both
 * clone methods start from a bare sheet and placements of their own, then share one finishing
 * routine that rebinds instances to placements and sequences to instances. That rebinding pairs
 * old and new entries by list index, so cloned lists must keep the source's order. Libraries are
 * looked up through the connections of the shared DataBaseMgr, and a connection that is not there
 * is handled as a missing entry.
 */
#include "sheet/SheetManager.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataProperty.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFileHelper.h"
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/BridgeSequenceManager.h"
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/ChainCutSequenceManager.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/CommonCutSequenceManager.h"
#include "cutsequence/CutSequenceManager.h"
#include "cutsequence/FlyCutSequence.h"
#include "cutsequence/FlyCutSequenceManager.h"
#include "cutsequence/GridCutSequence.h"
#include "cutsequence/GridCutSequenceManager.h"
#include "cutsequence/LoopSequence.h"
#include "cutsequence/LoopSequenceManager.h"
#include "drawwrapper/GplusViewPort.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ParamConfigLoader.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibWriter.h"
#include "materiallib/MatProcessor.h"
#include "part/PreviewBitmap.h"
#include "partlayout/calc/PartPmtManager.h"
#include "sheet/SheetLoader.h"
#include "sheet/SheetProcessor.h"
#include "sheet/SheetStore.h"
#include "sheet/SheetWriter.h"
#include "utility/ColorSelector.h"
#include "utility/DateHelper.h"
#include "utility/RandomGen.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Quorvant {

namespace {

using DBConnectPtr = boost::shared_ptr<DBConnect>;

// New ids drawn for a new sheet whose file exists already, before the save gives up.
constexpr int kIdAttempts = 8;

void LogError(const std::string& text)
{
    LogMgr::WriteLog(boost::make_shared<LogMessage>(DateHelper::GetTickCount(), LOG_MSG_ERROR,
                                                    SheetManager::LogTaskName, text));
}

// The sheet's own file opened, or empty (logged) when it is missing or cannot be opened.
DBConnectPtr OpenManagedSheetFile(int64_t sheetID)
{
    // An exception from the connect ends here as an empty pointer, so callers test the pointer and
    // need no handler of their own for the opening.
    try {
        return DataBaseMgr::ConnectSheetDB(sheetID);
    } catch (const std::exception& e) {
        LogMgr::WriteWarning(SheetManager::LogTaskName, std::string("A sheet file cannot be opened: ") + e.what());
        return DBConnectPtr();
    }
}

void CloseManagedSheetFile(const DBConnectPtr& conn)
{
    // Accepts an empty connection, so callers can close without first asking whether the opening
    // worked.
    if (conn)
        conn->CloseConnection();
}

// Copies the template to the sheet's file; an id whose file exists takes a new id first.
bool MakeSheetFile(Sheet& sheet)
{
    // The error code keeps the file checks from throwing; a check that fails with an error counts
    // as "not there".
    std::error_code ec;
    const std::filesystem::path tpl = QvFileHelper::GetShtTplDBPath();
    if (!std::filesystem::is_regular_file(tpl, ec)) {
        LogError("The sheet template \"" + tpl.string() + "\" is missing: the sheet is not stored.");
        return false;
    }
    // CreateEmptyShtDB is tried at most eight times: with the sheet's own id, then with up to
    // seven drawn ones.
    for (int attempt = 0; !QvFileHelper::CreateEmptyShtDB(sheet.GetID()); ++attempt) {
        const std::filesystem::path file = QvFileHelper::GetShtDBPath(sheet.GetID());
        // A new id helps only when the old one is taken. If creation failed and no file is there,
        // the cause lies elsewhere, so the loop ends at once instead of drawing more ids.
        if (attempt + 1 >= kIdAttempts || !std::filesystem::exists(file, ec)) {
            LogError("The sheet file \"" + file.string() + "\" cannot be created.");
            return false;
        }
        // The id changes on the caller's sheet itself, so a path or connection must be derived
        // from GetID after this function, not before.
        sheet.SetID(static_cast<int64_t>(RandomGen::genrand64_int63()));
    }
    return true;
}

void Require(bool done, const char* what)
{
    // Turns a false result into an exception, which leaves the body given to SheetStore::Write at
    // once: when emptying fails, the fill after it does not run. The text reads, for example,
    // "writing the sheet failed".
    if (!done)
        throw std::runtime_error(std::string(what) + " failed");
}

// A new sheet with the source's name, ids and sheet count.
SheetPtr NewCopyOf(const Sheet& source)
{
    // The id is deliberately not among the copied values: it names the file, and two sheets with
    // one id would write to the same one.
    auto copy = boost::make_shared<Sheet>();
    copy->SetName(source.GetName());
    copy->SetMatSizeID(source.GetMatSizeID());
    copy->SetParamConfigID(source.GetParamConfigID());
    copy->SetSheetCount(source.GetSheetCount());
    return copy;
}

// The entry of the copy's list at the index an entry has in the source's list; empty for
// -1 (not in the source) or past the end.
template <class List>
typename List::value_type AtIndex(const List& target, int index)
{
    // Meaningful only while both lists have the same order. With three entries, index 2 gives the
    // third one, while 3 and -1 give an empty pointer that callers must test.
    if (index < 0 || static_cast<size_t>(index) >= target.size())
        return typename List::value_type();
    return target[static_cast<size_t>(index)];
}

// The copy of the source group for the copy's instances, made once per group and shared by
// every sequence of the group: tool width 0, the copy's instances at the source's indexes.
ComCutGroupPtr GroupCopy(const ComCutGroupPtr& group, const PartInstanceListPtr& oldInsts,
                         const PartInstanceListPtr& newInsts, std::map<int64_t, ComCutGroupPtr>& copies)
{
    if (!group)
        return group;
    // The reference points into the map, so the assignment below also stores the copy. The first
    // sequence of a group finds an empty entry and fills it; the next one with the same group id
    // gets that same object.
    ComCutGroupPtr& copy = copies[group->GetID()];
    if (!copy) {
        copy = boost::dynamic_pointer_cast<ComCutGroup>(group->Clone());
        copy->m_toolWidth = 0;
        // The member list is built anew from mapped instances; a member with no counterpart in the
        // copy is dropped rather than left pointing into the source.
        auto members = boost::make_shared<PartInstanceList>();
        if (const PartInstanceListPtr own = group->GetPartInstances())
            for (const PartInstancePtr& member : *own)
                if (PartInstancePtr mapped = AtIndex(*newInsts, oldInsts->GetPartInstanceIndex(member)))
                    members->push_back(mapped);
        copy->SetPartInstances(members);
    }
    return copy;
}

// One cloned sequence moved from the source's instances onto the copy's, by its kind.
void RebindSequence(const ICutSequencePtr& seq, const PartInstanceListPtr& oldInsts, const PartInstanceListPtr& newInsts,
                    std::map<int64_t, ComCutGroupPtr>& groups)
{
    using boost::dynamic_pointer_cast;
    // The casts rely on the type value matching the class of the object. There is no default case,
    // so a kind not listed passes through unchanged; a new kind that refers to part instances
    // needs its own case here.
    switch (seq->GetCutSequenceType()) {
    case CUTSEQ_LOOP_SEQUENCE:
    case CUTSEQ_GRID_LOOP_SEQUENCE:
        LoopSequenceManager::UpdateLoopSeq(dynamic_pointer_cast<LoopSequence>(seq), oldInsts, newInsts);
        break;
    case CUTSEQ_COM_CUT_SEQUENCE: {
        const ComCutSequencePtr comCut = dynamic_pointer_cast<ComCutSequence>(seq);
        // The group is replaced first, so UpdateComcutSeq runs on a sequence that already holds
        // the copied group.
        comCut->SetComCutGroup(GroupCopy(comCut->GetComCutGroup(), oldInsts, newInsts, groups));
        CommonCutSequenceManager::UpdateComcutSeq(comCut, oldInsts.get(), newInsts.get());
        break;
    }
    case CUTSEQ_BRIDGE_SEQUENCE:
        // Bridges are rebound from the root node, not through the sequence object as the other
        // kinds are.
        BridgeSequenceManager::UpdateBdgeSeq(dynamic_pointer_cast<BridgeSequence>(seq)->GetRootBdgeNode(), oldInsts,
                                             newInsts);
        break;
    case CUTSEQ_CHAIN_CUT_SEQUENCE:
        ChainCutSequenceManager::UpdateChainSeq(dynamic_pointer_cast<ChainCutSequence>(seq), oldInsts, newInsts);
        break;
    case CUTSEQ_GRID_CUT_SEQUENCE:
        GridCutSequenceManager::UpdateGridSeq(dynamic_pointer_cast<GridCutSequence>(seq), oldInsts, newInsts);
        break;
    case CUTSEQ_FLY_CUT_SEQUENCE:
        FlyCutSequenceManager::UpdateFlyCutSeq(dynamic_pointer_cast<FlyCutSequence>(seq), oldInsts, newInsts);
        break;
    case CUTSEQ_REMNANT_LINE_SEQUENCE:
        break; // names no part instance
    }
}

// What both copies do once the copy holds its placements: the preview, the instances bound to
// the copy's placements, the sequences bound to the copy's instances, the cache.
void FinishCopy(const Sheet& source, const SheetPtr& copy)
{
    // Needs the placements and the material size id to be in the copy already, as the picture is
    // drawn from both.
    copy->SetPreviewData(SheetManager::CalcPreviewData(copy.get()));

    const PartPlacementListPtr& oldPmts = source.GetPartPmts();
    const PartPlacementListPtr& newPmts = copy->GetPartPmts();
    // The cloned instances still refer to the source's placements, which is why each can be looked
    // up in the old list. One whose placement stood at index 2 there now gets the copy's placement
    // at index 2; without a match it keeps the one it has.
    auto insts = boost::dynamic_pointer_cast<PartInstanceList>(source.GetPartInsts()->Clone());
    for (const PartInstancePtr& inst : *insts) {
        const PartPlacementPtr& placement = inst->GetPartPlacement();
        if (PartPlacementPtr mapped = AtIndex(*newPmts, oldPmts->GetPartPlacementIndex(placement)))
            inst->SetPartPlacement(mapped);
    }
    copy->SetPartInsts(insts);

    // Comes after the instances, because the sequences are moved from the source's instance list
    // to the finished new one. The group map lives for this one copy, so two copies of a sheet do
    // not share groups.
    auto seqs = boost::dynamic_pointer_cast<CutSequenceList>(source.GetCutSeqs()->Clone());
    std::map<int64_t, ComCutGroupPtr> groups;
    for (const ICutSequencePtr& seq : *seqs)
        RebindSequence(seq, source.GetPartInsts(), insts, groups);
    copy->SetCutSeqs(seqs);

    // Last, since the refresh covers the caches of placements and sequences and both must be in
    // place.
    SheetProcessor::UpdateSheetCache(copy);
}

} // namespace

SheetPtr SheetManager::CreateSheet(const std::string& name, int64_t matSizeID, int64_t paramConfigID)
{
    auto sheet = boost::make_shared<Sheet>();
    sheet->SetName(name);
    sheet->SetMatSizeID(matSizeID);
    sheet->SetParamConfigID(paramConfigID);
    // Follows the material size id, which the preview uses to find the sheet's border.
    sheet->SetPreviewData(CalcPreviewData(sheet.get()));
    return sheet;
}

int SheetManager::DeleteSheet(int64_t sheetID, int count, int trans)
{
    // Read before the file goes, because the material size id that the stock return needs is
    // stored in it. The basic load is enough for that and leaves the parts alone.
    const SheetPtr stored = SheetLoader::LoadSheetFromDb(sheetID, SHEETLOAD_BASIC);
    if (!stored)
        return 0;
    const DBConnectPtr matLib = DataBaseMgr::GetInstance()->GetMatLibDBConnect();
    // Without the library or the size, the stock return is skipped and the file is still deleted.
    if (const IMaterialSizePtr size = matLib ? MatLibLoader::LoadMatSize(matLib, stored->GetMatSizeID()) : IMaterialSizePtr())
        MatLibWriter::ReturnMatSize(matLib, size, count, trans);
    return QvFileHelper::DeleteShtDB(sheetID) ? 1 : 0;
}

bool SheetManager::SaveNewSheet2SheetDbFile(const SheetPtr& sheet)
{
    if (!sheet)
        return false;
    if (!MakeSheetFile(*sheet)) {
        sheet->SetModified(1);
        return false;
    }
    // Opened by the id as it stands now, which MakeSheetFile may have changed.
    const DBConnectPtr conn = OpenManagedSheetFile(sheet->GetID());
    const bool done = conn && SheetWriter::FillSheetDbFile(conn, sheet, 1);
    // Closed before the deletion below, since an open database file cannot be deleted on every
    // platform.
    CloseManagedSheetFile(conn);
    if (!done) {
        QvFileHelper::DeleteShtDB(sheet->GetID());
        sheet->SetModified(1);
    }
    return done;
}

bool SheetManager::SaveExistSheet2SheetDbFile(const SheetPtr& sheet)
{
    if (!sheet)
        return false;
    const DBConnectPtr conn = OpenManagedSheetFile(sheet->GetID());
    // Emptying and filling share one transaction, so a failed fill does not leave an emptied file
    // behind. Both calls get 0 as their last argument here, unlike the fill of a new sheet, which
    // runs outside SheetStore::Write and gets 1.
    const bool done = SheetStore::Write(conn, 1, "the rewrite", [&] {
        Require(SheetWriter::DeleteAllDataInSheetDbFile(conn, 0), "emptying the file");
        Require(SheetWriter::FillSheetDbFile(conn, sheet, 0), "writing the sheet");
    });
    CloseManagedSheetFile(conn);
    // The fill clears the flags before the commit: a rewrite that did not commit is unsaved.
    sheet->SetModified(done ? 0 : 1);
    return done;
}

bool SheetManager::WriteSheetCopy(const SheetPtr& sheet, const std::filesystem::path& copy)
{
    if (!sheet)
        return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path own = QvFileHelper::GetShtDBPath(sheet->GetID());
    // Decided once and used twice: it picks the file to copy and later tells whether the copy has
    // old content to empty.
    const bool stored = fs::is_regular_file(own, ec);
    const fs::path source = stored ? own : QvFileHelper::GetShtTplDBPath();
    // With the option none an existing target is an error, so a file already at that path is not
    // overwritten, and it is not removed on this way out either.
    if (!fs::copy_file(source, copy, fs::copy_options::none, ec) || ec) {
        LogError("The sheet file \"" + copy.string() + "\" cannot be made from \"" + source.string() + "\" (" +
                 ec.message() + ").");
        sheet->SetModified(1);
        return false;
    }
    DBConnectPtr conn;
    try {
        conn = DataBaseMgr::ConnectCopy(copy);
    } catch (const std::exception& e) {
        LogMgr::WriteWarning(LogTaskName, std::string("A sheet file cannot be opened: ") + e.what());
    }
    const bool done = conn && SheetStore::Write(conn, 1, stored ? "the rewrite" : "the first save", [&] {
        if (stored)
            Require(SheetWriter::DeleteAllDataInSheetDbFile(conn, 0), "emptying the file");
        Require(SheetWriter::FillSheetDbFile(conn, sheet, 0), "writing the sheet");
    });
    CloseManagedSheetFile(conn);
    if (!done) {
        // Runs after the connection is closed. SQLite names a rollback journal after its database,
        // so "a.db" would have "a.db-journal"; removing a file that is not there is no error.
        fs::remove(copy, ec);
        fs::remove(copy.string() + "-journal", ec);
    }
    // The fill clears the flags before the commit: a write that did not commit is unsaved.
    sheet->SetModified(done ? 0 : 1);
    return done;
}

SheetPtr SheetManager::CloneSheet(const Sheet* source)
{
    if (!source)
        return SheetPtr();
    const DBConnectPtr expLib = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
    // Without the expert library the check below works with a default-constructed rule.
    const CutSequenceGenerationRulePtr rule =
        expLib ? ConfigItemLoader::LoadCutSequenceGenerationRule(expLib, source->GetParamConfigID())
               : boost::make_shared<CutSequenceGenerationRule>();
    // Changes the source although the pointer is const, because the sequence list is reached
    // through a shared pointer. It must come before the cloning, or the copy would take over the
    // invalid sequences. The list is flagged only when something was removed.
    if (CutSequenceManager::DeleteInvalidSeq(source->GetCutSeqs(), source->GetPartPmts(), source->GetPartInsts(),
                                             rule.get()))
        source->GetCutSeqs()->SetModified(1);

    const SheetPtr copy = NewCopyOf(*source);
    copy->SetPartPmts(boost::dynamic_pointer_cast<PartPlacementList>(source->GetPartPmts()->Clone()));
    FinishCopy(*source, copy);
    return copy;
}

SheetPtr SheetManager::CloneSheet_withNewParts(const Sheet* source, const std::map<int64_t, PartPtr>& partsByID)
{
    if (!source)
        return SheetPtr();
    const SheetPtr copy = NewCopyOf(*source);
    // FinishCopy pairs placements by index, so this list has to follow the order of the source's.
    // Sequences are not checked for validity here, which keeps the source unchanged.
    copy->SetPartPmts(PartPmtManager::ClonePartPmtList(source->GetPartPmts().get(), partsByID));
    FinishCopy(*source, copy);
    return copy;
}

int SheetManager::VerifySheet(int64_t sheetID)
{
    const DBConnectPtr conn = OpenManagedSheetFile(sheetID);
    if (!conn)
        return 0;
    // A file without a sheet row also gives -1, and the library lookups then decide the result.
    int64_t matSizeID = -1;
    int64_t configID = -1;
    try {
        matSizeID = SheetLoader::GetMatSizeID(conn);
        configID = SheetLoader::GetParamConfigID(conn);
    } catch (const std::exception& e) {
        LogMgr::WriteWarning(LogTaskName, std::string("A sheet file cannot be read: ") + e.what());
        CloseManagedSheetFile(conn);
        return 0;
    }
    // Both values are in memory now, so the sheet's file is not held open during the library
    // lookups.
    CloseManagedSheetFile(conn);

    DataBaseMgr* const mgr = DataBaseMgr::GetInstance();
    DataProperty sizeProp;
    // Only a return of exactly 1 counts as found. A missing size ends the check before the
    // configuration is looked up.
    if (!mgr->GetMatLibDBConnect() || MatLibLoader::GetMatSizeProp(mgr->GetMatLibDBConnect(), matSizeID, sizeProp) != 1)
        return 0;
    DataProperty configProp;
    return mgr->GetExpLibDBConnect() &&
                   ParamConfigLoader::GetParamConfigInfo(mgr->GetExpLibDBConnect(), configID, configProp) == 1
               ? 1
               : 0;
}

ImgDataPtr SheetManager::CalcPreviewData(const Sheet* sheet)
{
    if (!sheet)
        return ImgDataPtr();
    LineArc2DList curves;
    // Copied by value: the border is appended to this list below, and the sheet's own outline must
    // not grow with it.
    if (const boost::shared_ptr<LineArc2DList> outline = sheet->Calculate2DLineArcs())
        curves = *outline;
    LineArc2DList regions;
    const DBConnectPtr matLib = DataBaseMgr::GetInstance()->GetMatLibDBConnect();
    if (const IMaterialSizePtr size = matLib ? MatLibLoader::LoadMatSize(matLib, sheet->GetMatSizeID()) : IMaterialSizePtr()) {
        if (const LineArc2DListPtr border = MatProcessor::GetBorderGeoms(size.get()))
            curves.insert(curves.end(), border->begin(), border->end());
        if (const LineArc2DListPtr useless = MatProcessor::GetUselessRegions(size.get()))
            regions = *useless;
    }

    GplusViewPort view;
    // The box comes from the outlines and the border only, so the unusable regions do not
    // influence the scale or the centring.
    if (PreviewBitmap::Begin(view, curves.GetRectBox())) {
        PreviewBitmap::Draw(view, curves);
        // Set after the outlines are drawn, so the colour and line style apply to the regions
        // alone.
        view.SetDrawColor(ColorSelector::GetColor(COLOR_LIGHT_RED));
        view.SetLineStipple(0, 2, 0xFFFF);
        PreviewBitmap::Draw(view, regions);
    }
    // Also runs when Begin refused the box, which is how a sheet with nothing to draw still yields
    // a picture.
    view.SwapBuffers();
    return PreviewBitmap::ToImage(view);
}

} // namespace Quorvant
