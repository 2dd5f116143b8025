// The sheet manager on real sheet files and the seeded libraries: previews decoded with
// gdk-pixbuf, deep copies and how they are wired, saves that succeed, clash or fail, deleting
// with the stock given back, and the check of a stored sheet against its libraries.
#include "sheet/SheetLoader.h"
#include "sheet/SheetManager.h"
#include "sheet/tests/SheetTestInstallation.h"

#include "basedata/QvFileHelper.h"
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/ChainPtNode.h"
#include "cutsequence/ComCutSequence.h"
#include "cutsequence/CutSequenceManager.h"
#include "cutsequence/FlyCutSequence.h"
#include "cutsequence/GridCutSequence.h"
#include "expertlib/ConfigItemLoader.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "materiallib/PolygonMaterial.h"
#include "part/PartBuilder.h"
#include "partlayout/calc/PartPmtManager.h"
#include "testsupport/FailingFileConnect.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace fs = std::filesystem;

namespace {

constexpr COLORREF kBackground = RGB(239, 247, 253);

// A preview decoded by gdk-pixbuf, pixels by column and row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    explicit Picture(const ImgData& image)
    {
        GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("bmp", nullptr);
        if (!loader)
            return;
        const bool read = gdk_pixbuf_loader_write(loader, static_cast<const guchar*>(image.GetData()),
                                                  static_cast<gsize>(image.GetSize()), nullptr) &&
                          gdk_pixbuf_loader_close(loader, nullptr);
        if (GdkPixbuf* pb = read ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr) {
            width = gdk_pixbuf_get_width(pb);
            height = gdk_pixbuf_get_height(pb);
            const int stride = gdk_pixbuf_get_rowstride(pb);
            const int channels = gdk_pixbuf_get_n_channels(pb);
            const guchar* data = gdk_pixbuf_read_pixels(pb);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const guchar* p = data + y * stride + x * channels;
                    pixels.push_back(RGB(p[0], p[1], p[2]));
                }
        }
        g_object_unref(loader);
    }
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // The box of the pixels that the test accepts, as (left, top, right, bottom); -1 without.
    std::array<int, 4> BoxOf(const std::function<bool(COLORREF)>& accept) const
    {
        std::array<int, 4> box{-1, -1, -1, -1};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (accept(At(x, y))) {
                    box = box[0] < 0 ? std::array<int, 4>{x, y, x, y}
                                     : std::array<int, 4>{std::min(box[0], x), std::min(box[1], y),
                                                          std::max(box[2], x), std::max(box[3], y)};
                }
        return box;
    }
};

bool Dark(COLORREF c) { return GetRValue(c) < 160 && GetGValue(c) < 160 && GetBValue(c) < 160; }
// Light red, also where smoothing blends it into the background.
bool Reddish(COLORREF c) { return GetRValue(c) > 200 && GetRValue(c) - GetGValue(c) > 40; }

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every flag of the sheet cleared, its parts and CAM data included, as if all came from files.
void Settle(const Sheet& sheet)
{
    for (const PartPlacementPtr& p : *sheet.GetPartPmts()) {
        p->GetPart()->SetModified(0);
        p->GetCamData()->SetModified(0);
        p->SetModified(0);
    }
    for (const PartInstancePtr& i : *sheet.GetPartInsts())
        i->SetModified(0);
    for (const ICutSequencePtr& q : *sheet.GetCutSeqs())
        q->SetModified(0);
    sheet.GetPartPmts()->SetModified(0);
    sheet.GetPartInsts()->SetModified(0);
    sheet.GetCutSeqs()->SetModified(0);
}

class SheetManaging : public SheetTestInstallation {
protected:
    static int64_t DefaultSizeID() { return MatLibLoader::GetDflMatSize(MatLib()); }
    static bool HasFile(int64_t id) { return fs::exists(QvFileHelper::GetShtDBPath(id)); }
    static int Available(int64_t sizeID) { return MatLibLoader::LoadMatSize(MatLib(), sizeID)->GetAvailableNum(); }
    // A stored polygon size: the 1000 x 500 outline with the unusable square (400, 200) - (600, 300).
    int64_t PolygonSizeID() const
    {
        auto size = boost::make_shared<PolygonMaterial>(m_size->GetParentID(), "holed", 0, 1000, 500, 5, 5);
        size->SetOuterLoop(Rect2D(0, 1000, 0, 500).GetLineS());
        size->AddUselessRegion(Rect2D(400, 600, 200, 300).GetLineS());
        EXPECT_TRUE(MatLibWriter::SaveMatSize(MatLib(), size, 1, 1));
        return size->GetID();
    }
    static int64_t Rows(int64_t sheetID, const std::string& table)
    {
        const boost::shared_ptr<DBConnect> conn = DataBaseMgr::ConnectSheetDB(sheetID);
        const int64_t n = PartStoreTest::Rows(conn, table);
        conn->CloseConnection();
        return n;
    }
};

} // namespace

// ---- previews

TEST_F(SheetManaging, PreviewOfTheSeededSizeIsCentredWithItsBorder)
{
    const SheetPtr sheet = SheetManager::CreateSheet("empty", DefaultSizeID(), ConfigID());
    EXPECT_EQ(sheet->IsModified(), 1);
    EXPECT_FALSE(HasFile(sheet->GetID()));
    ASSERT_TRUE(sheet->GetPreviewData());
    EXPECT_EQ(sheet->GetPreviewData()->GetExt(), "bmp");
    const Picture picture(*sheet->GetPreviewData());
    ASSERT_EQ(picture.width, 180);
    ASSERT_EQ(picture.height, 180);
    for (auto [x, y] : {std::pair{0, 0}, {179, 0}, {0, 179}, {179, 179}})
        EXPECT_EQ(picture.At(x, y), kBackground);
    // 3000 x 1500 on a world width of 3300: 163.6 by 81.8 pixels about the centre.
    const auto box = picture.BoxOf(Dark);
    EXPECT_NEAR(box[2] - box[0], 164, 2);
    EXPECT_NEAR(box[3] - box[1], 82, 2);
    EXPECT_NEAR((box[0] + box[2]) / 2.0, 89.5, 1.0);
    EXPECT_NEAR((box[1] + box[3]) / 2.0, 89.5, 1.0);
    EXPECT_EQ(picture.BoxOf(Reddish)[0], -1) << "a rectangle has no unusable regions";
}

TEST_F(SheetManaging, PreviewShowsUnusableRegionsInLightRedAndIsBlankWithoutAnything)
{
    const SheetPtr sheet = SheetManager::CreateSheet("holed", PolygonSizeID(), ConfigID());
    const Picture picture(*sheet->GetPreviewData());
    // World width 1100: the square lies from column 73.6 to 106.4 and row 81.8 to 98.2.
    const auto red = picture.BoxOf(Reddish);
    EXPECT_NEAR(red[0], 73.6, 2);
    EXPECT_NEAR(red[2], 106.4, 2);
    EXPECT_NEAR(red[1], 81.8, 2);
    EXPECT_NEAR(red[3], 98.2, 2);
    int reddest = 0;
    for (COLORREF c : picture.pixels)
        reddest = std::max(reddest, GetRValue(c) - GetGValue(c));
    EXPECT_GE(reddest, 100) << "RGB(255, 128, 128) where a line covers most of a pixel";
    EXPECT_EQ(picture.At(90, 90), kBackground) << "the region is outlined, not filled";

    // No placements and a size that is gone: a blank picture of the same size.
    ASSERT_TRUE(MatLibWriter::DeleteMatSize(MatLib(), sheet->GetMatSizeID(), 1));
    const ImgDataPtr blank = SheetManager::CalcPreviewData(sheet.get());
    ASSERT_TRUE(blank);
    const Picture empty(*blank);
    ASSERT_EQ(empty.width, 180);
    ASSERT_EQ(empty.height, 180);
    EXPECT_EQ(std::count(empty.pixels.begin(), empty.pixels.end(), kBackground), 180 * 180);
}

// ---- copies

namespace {

// The source of the copies: rectangles R and R' side by side in one common-cut group, the
// plate P, a 2 x 2 grid of S, the plate A with its array of holes; a loop or grid-loop
// sequence for every loop of P, the S copies and A, the two
// common-cut sequences sharing the group, a chain over P's holes, a bridge from R to R', a
// grid cut of the S copies, a fly cut of P's round hole, a remnant line, and last a loop
// sequence of an instance that is not on the sheet (it no longer fits the layout).
struct CloneSource {
    SheetFixture layout;
    SheetPtr sheet;
    ComCutGroupPtr group;
    size_t invalid = 0;

    static BridgePtPtr PointOn(const LoopInstancePtr& loop)
    {
        return boost::make_shared<BridgePt>(loop->CachedLoop()->GetPatternList()->front()->GetID(),
                                            PatternPosition(0, 0.5));
    }

    explicit CloneSource(const SheetTestInstallation& install)
    {
        layout.Place(SheetPart::R, Point2D(10, 10));
        layout.Place(SheetPart::R, Point2D(110.2, 10));
        layout.Place(SheetPart::P, Point2D(300, 100));
        layout.PlaceGrid(SheetPart::S, Point2D(600, 100), 2, 2, 20, 20);
        layout.Place(SheetPart::A, Point2D(300, 300));
        sheet = install.MakeSheet(layout);
        sheet->SetName("source");
        sheet->SetSheetCount(3);
        const PartInstanceListPtr& insts = sheet->GetPartInsts();
        auto& seqs = *sheet->GetCutSeqs();
        auto members = boost::make_shared<PartInstanceList>();
        members->push_back(insts->at(0));
        members->push_back(insts->at(1));
        group = boost::make_shared<ComCutGroup>(members, AvoidDataPtr(), 0, 0.5, 0.2, false);
        seqs.push_back(boost::make_shared<ComCutSequence>(group, insts->at(0)->GetID()));
        // The second starts on its own: from the middle of R's first pattern to its second.
        auto ownStart = boost::make_shared<ComCutSequence>(group, insts->at(1)->GetID());
        const PatternListPtr patterns = layout.GetPart(SheetPart::R)->GetCadData()->GetPatternList();
        ownStart->m_ownStart = 1;
        ownStart->m_startPatID = patterns->at(0)->GetID();
        ownStart->m_startPos = PatternPosition(0, 0.5);
        ownStart->m_endPatID = patterns->at(1)->GetID();
        ownStart->m_endPos = PatternPosition(0, 0.5);
        seqs.push_back(ownStart);
        for (size_t i = 2; i < insts->size(); ++i) {
            const LoopInstanceListPtr loops = SequenceSheet::LoopsOf(insts->at(i));
            for (const LoopInstancePtr& loop : *loops)
                seqs.push_back(SequenceSheet::SequenceOf(loop));
        }
        auto nodes = boost::make_shared<ChainNodeList>();
        nodes->push_back(boost::make_shared<ChainLoopNode>(SequenceSheet::LoopOf(insts->at(2), 1)));
        nodes->push_back(boost::make_shared<ChainPtNode>(Point2D(350, 90)));
        nodes->push_back(boost::make_shared<ChainLoopNode>(SequenceSheet::LoopOf(insts->at(2), 2)));
        seqs.push_back(boost::make_shared<ChainCutSequence>(nodes));
        auto bridge = boost::make_shared<BridgeSequence>();
        auto root = boost::make_shared<BridgeNode>(SequenceSheet::LoopOf(insts->at(0), 0));
        auto sub = boost::make_shared<BridgeNode>(SequenceSheet::LoopOf(insts->at(1), 0));
        bridge->SetRootBdgeNode(root);
        sub->SetParentBdgeNode(root);
        sub->SetBridgeLink(boost::make_shared<BridgeLink>(PointOn(root->GetLoopInst()), PointOn(sub->GetLoopInst()), 2.0));
        root->GetSubBridgeNodes()->push_back(sub);
        seqs.push_back(bridge);
        auto grid = boost::make_shared<GridCutSequence>();
        auto cells = boost::make_shared<PartInstanceList>();
        cells->insert(cells->end(), insts->begin() + 3, insts->begin() + 7);
        grid->SetPartInsts(cells);
        seqs.push_back(grid);
        auto holes = boost::make_shared<LoopInstanceList>();
        holes->push_back(SequenceSheet::LoopOf(insts->at(2), 2));
        seqs.push_back(boost::make_shared<FlyCutSequence>(holes, static_cast<tagRectCorner>(0), false, 5.0));
        seqs.push_back(SequenceSheet::RemnantSequence({Point2D(0, 300), Point2D(200, 300)}));
        auto stray = boost::make_shared<PartInstance>(layout.Make(SheetPart::R, Point2D(10, 400)));
        seqs.push_back(SequenceSheet::SequenceOf(SequenceSheet::LoopOf(stray, 0)));
        Settle(*sheet);
        sheet->SetModified(0);
        const CutSequenceGenerationRulePtr rule =
            ConfigItemLoader::LoadCutSequenceGenerationRule(install.ExpLib(), install.ConfigID());
        const CutSequenceListPtr gone =
            CutSequenceManager::GetInvalidSequences(sheet->GetCutSeqs(), sheet->GetPartPmts(), insts, rule.get());
        invalid = gone->size();
        EXPECT_EQ(invalid, 1u);
        EXPECT_EQ(gone->back(), seqs.back()) << "the stray sequence no longer fits";
    }
};

template <class List>
std::set<int64_t> IdsOf(const List& list)
{
    std::set<int64_t> ids;
    for (const auto& item : list)
        ids.insert(item->GetID());
    return ids;
}

template <class List>
bool Disjoint(const List& a, const List& b)
{
    const std::set<int64_t> x = IdsOf(a), y = IdsOf(b);
    return std::none_of(x.begin(), x.end(), [&](int64_t id) { return y.count(id) > 0; });
}

// The indexes in the list of the part instances the sequence names (none for a remnant line).
std::vector<int> InstanceIndexes(const ICutSequencePtr& seq, const PartInstanceList& list)
{
    std::vector<int> out;
    if (const auto part = boost::dynamic_pointer_cast<ICutPartSequence>(seq)) {
        const PartInstanceListPtr named = part->GetPartInsts();
        for (const PartInstancePtr& inst : *named)
            out.push_back(static_cast<int>(std::find(list.begin(), list.end(), inst) - list.begin()));
    }
    return out;
}

struct CloneCase {
    const char* name;
    bool newParts;
};

} // namespace

TEST_F(SheetManaging, CopiesAreWiredToThemselves)
{
    for (const CloneCase& c : {CloneCase{"CloneSheet", false}, CloneCase{"CloneSheet_withNewParts", true}}) {
        SCOPED_TRACE(c.name);
        m_sink->Clear();
        CloneSource source(*this);
        const size_t before = source.sheet->GetCutSeqs()->size();
        // The map lacks the grid's part S.
        std::map<int64_t, PartPtr> parts;
        for (SheetPart kind : {SheetPart::R, SheetPart::P}) {
            const PartPtr old = source.layout.GetPart(kind);
            PartPtr fresh = PartBuilder::ClonePart(old.get());
            parts[old->GetID()] = fresh;
        }
        const SheetPtr copy = c.newParts ? SheetManager::CloneSheet_withNewParts(source.sheet.get(), parts)
                                         : SheetManager::CloneSheet(source.sheet.get());
        ASSERT_TRUE(copy);
        const Sheet& src = *source.sheet;

        // Values and new ids throughout.
        EXPECT_NE(copy->GetID(), src.GetID());
        EXPECT_EQ(copy->GetName(), "source");
        EXPECT_EQ(copy->GetSheetCount(), 3u);
        EXPECT_EQ(copy->GetMatSizeID(), src.GetMatSizeID());
        EXPECT_EQ(copy->GetParamConfigID(), src.GetParamConfigID());
        EXPECT_EQ(copy->IsModified(), 1);
        EXPECT_TRUE(copy->GetPreviewData());
        EXPECT_TRUE(copy->GetSheetCache()->GetBorderLines()) << "the cache is refreshed";
        ASSERT_EQ(copy->GetPartPmts()->size(), src.GetPartPmts()->size());
        ASSERT_EQ(copy->GetPartInsts()->size(), src.GetPartInsts()->size());
        EXPECT_TRUE(Disjoint(*copy->GetPartPmts(), *src.GetPartPmts()));
        EXPECT_TRUE(Disjoint(*copy->GetPartInsts(), *src.GetPartInsts()));
        EXPECT_TRUE(Disjoint(*copy->GetCutSeqs(), *src.GetCutSeqs()));

        // Instance k names the copy's placement at the index of the source's.
        for (size_t k = 0; k < copy->GetPartInsts()->size(); ++k) {
            const PartInstancePtr& inst = copy->GetPartInsts()->at(k);
            const int index = src.GetPartPmts()->GetPartPlacementIndex(src.GetPartInsts()->at(k)->GetPartPlacement());
            EXPECT_EQ(inst->GetPartPlacement(), copy->GetPartPmts()->at(static_cast<size_t>(index))) << k;
            EXPECT_EQ(inst->GetRow(), src.GetPartInsts()->at(k)->GetRow());
            EXPECT_EQ(inst->GetColumn(), src.GetPartInsts()->at(k)->GetColumn());
        }

        // The invalid sequences: removed from the source and not copied, by CloneSheet only;
        // the source's sequence list then reports the change. Every kind is copied.
        const size_t copied = c.newParts ? before : before - source.invalid;
        ASSERT_EQ(src.GetCutSeqs()->size(), copied);
        EXPECT_EQ(src.GetCutSeqs()->IsModified(), c.newParts ? 0 : 1);
        std::set<int> kinds;
        for (const ICutSequencePtr& seq : *copy->GetCutSeqs())
            kinds.insert(seq->GetCutSequenceType());
        EXPECT_EQ(kinds.size(), 8u) << "every kind of sequence is in the copy";
        ASSERT_EQ(copy->GetCutSeqs()->size(), copied);
        for (size_t j = 0; j < copied; ++j) {
            const ICutSequencePtr& mine = copy->GetCutSeqs()->at(j);
            const ICutSequencePtr& theirs = src.GetCutSeqs()->at(j);
            EXPECT_EQ(mine->GetCutSequenceType(), theirs->GetCutSequenceType()) << j;
            if (c.newParts && j + 1 == before)
                continue; // the stray sequence, copied as it is by the copy onto other parts
            EXPECT_EQ(InstanceIndexes(mine, *copy->GetPartInsts()), InstanceIndexes(theirs, *src.GetPartInsts())) << j;
            EXPECT_EQ(InstanceIndexes(mine, *copy->GetPartInsts()).empty(),
                      mine->GetCutSequenceType() == CUTSEQ_REMNANT_LINE_SEQUENCE)
                << j;
        }

        // One new group shared by both common-cut sequences.
        const auto first = boost::dynamic_pointer_cast<ComCutSequence>(copy->GetCutSeqs()->at(0));
        const auto second = boost::dynamic_pointer_cast<ComCutSequence>(copy->GetCutSeqs()->at(1));
        ASSERT_TRUE(first && second && first->GetComCutGroup());
        EXPECT_EQ(first->GetComCutGroup(), second->GetComCutGroup());
        EXPECT_NE(first->GetComCutGroup()->GetID(), source.group->GetID());
        EXPECT_EQ(first->GetComCutGroup()->m_toolWidth, 0.0);
        EXPECT_EQ(source.group->m_toolWidth, 0.2);
        const PartInstanceListPtr members = first->GetComCutGroup()->GetPartInstances();
        ASSERT_EQ(members->size(), 2u);
        EXPECT_EQ(members->at(0), copy->GetPartInsts()->at(0));
        EXPECT_EQ(members->at(1), copy->GetPartInsts()->at(1));
        EXPECT_EQ(source.group->GetPartInstances()->at(0), src.GetPartInsts()->at(0));
        // The own start's patterns are those at the same index of the copy's part.
        const PatternListPtr patterns = copy->GetPartPmts()->at(1)->GetPart()->GetCadData()->GetPatternList();
        EXPECT_EQ(second->m_ownStart, 1);
        EXPECT_EQ(second->m_startPatID, patterns->at(0)->GetID());
        EXPECT_EQ(second->m_endPatID, patterns->at(1)->GetID());

        // Parts and CAM data: shared by CloneSheet, the map's (with CAM data built on them)
        // for the copy onto other parts, with "52434" for the part the map lacks.
        for (size_t i = 0; i < 3; ++i) {
            const PartPlacementPtr& mine = copy->GetPartPmts()->at(i);
            const PartPlacementPtr& theirs = src.GetPartPmts()->at(i);
            if (c.newParts) {
                EXPECT_EQ(mine->GetPart(), parts.at(theirs->GetPart()->GetID()));
                EXPECT_EQ(mine->GetCamData()->GetLoopFeatureList()->front()->GetPatternLoop(),
                          mine->GetPart()->GetCadData()->GetPatternLoopList()->front());
            } else {
                EXPECT_EQ(mine->GetPart(), theirs->GetPart());
                EXPECT_EQ(mine->GetCamData(), theirs->GetCamData());
            }
        }
        const std::vector<MessageRequest> messages = m_sink->Messages();
        const bool warned = std::any_of(messages.begin(), messages.end(),
                                        [](const MessageRequest& m) { return m.text.find("52434") != std::string::npos; });
        EXPECT_EQ(warned, c.newParts);

        // Edits of the copy's lists leave the source's as they were.
        const size_t srcInsts = src.GetPartInsts()->size(), srcSeqs = src.GetCutSeqs()->size();
        copy->GetPartInsts()->erase(copy->GetPartInsts()->begin());
        copy->GetCutSeqs()->clear();
        members->clear();
        EXPECT_EQ(src.GetPartInsts()->size(), srcInsts);
        EXPECT_EQ(src.GetCutSeqs()->size(), srcSeqs);
        EXPECT_EQ(source.group->GetPartInstances()->size(), 2u);
    }
}

TEST_F(SheetManaging, CopySavesAndLoadsBackWiredToItself)
{
    CloneSource source(*this);
    const SheetPtr copy = SheetManager::CloneSheet(source.sheet.get());
    ASSERT_TRUE(SheetManager::SaveNewSheet2SheetDbFile(copy));
    EXPECT_EQ(copy->IsModified(), 0);
    PartList parts;
    for (SheetPart kind : {SheetPart::R, SheetPart::P, SheetPart::S, SheetPart::A})
        parts.push_back(source.layout.GetPart(kind));
    const SheetPtr loaded =
        SheetLoader::LoadSheet_onlyFromSheetDbFile(QvFileHelper::GetShtDBPath(copy->GetID()), copy->GetID(), &parts);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetPartInsts()->size(), copy->GetPartInsts()->size());
    ASSERT_EQ(loaded->GetCutSeqs()->size(), copy->GetCutSeqs()->size());
    ASSERT_EQ(loaded->GetCutSeqs()->size(), source.sheet->GetCutSeqs()->size());
    for (size_t j = 0; j < loaded->GetCutSeqs()->size(); ++j)
        EXPECT_EQ(InstanceIndexes(loaded->GetCutSeqs()->at(j), *loaded->GetPartInsts()),
                  InstanceIndexes(copy->GetCutSeqs()->at(j), *copy->GetPartInsts()))
            << j;
    const auto first = boost::dynamic_pointer_cast<ComCutSequence>(loaded->GetCutSeqs()->at(0));
    const auto second = boost::dynamic_pointer_cast<ComCutSequence>(loaded->GetCutSeqs()->at(1));
    ASSERT_TRUE(first && second && first->GetComCutGroup());
    EXPECT_EQ(first->GetComCutGroup(), second->GetComCutGroup());
    EXPECT_EQ(IdsOf(*first->GetComCutGroup()->GetPartInstances()),
              (std::set<int64_t>{copy->GetPartInsts()->at(0)->GetID(), copy->GetPartInsts()->at(1)->GetID()}));
}

// ---- saving

TEST_F(SheetManaging, SavesKeepOneRowAndNewFilesNeverOverwrite)
{
    SheetFixture layout;
    layout.Place(SheetPart::R, Point2D(10, 10));
    const SheetPtr sheet = SheetManager::CreateSheet("first", SizeID(), ConfigID());
    sheet->SetPartPmts(layout.Placements());
    sheet->SetPartInsts(layout.Instances(1));
    Settle(*sheet);
    ASSERT_TRUE(SheetManager::SaveNewSheet2SheetDbFile(sheet));
    EXPECT_EQ(sheet->IsModified(), 0);
    for (int i = 0; i < 2; ++i) {
        sheet->SetModified(1);
        ASSERT_TRUE(SheetManager::SaveExistSheet2SheetDbFile(sheet));
        EXPECT_EQ(sheet->IsModified(), 0);
    }
    EXPECT_EQ(Rows(sheet->GetID(), "qvSheet_sheetData"), 1);
    EXPECT_EQ(Rows(sheet->GetID(), "qvSheet_previewData"), 1);
    EXPECT_EQ(Rows(sheet->GetID(), "partLayout_partInstData"), 1);

    // A new sheet whose id has a file already takes a new id; the file stays as it was.
    const int64_t taken = sheet->GetID();
    const std::string bytes = FileBytes(QvFileHelper::GetShtDBPath(taken));
    const SheetPtr second = SheetManager::CreateSheet("second", SizeID(), ConfigID());
    second->SetID(taken);
    ASSERT_TRUE(SheetManager::SaveNewSheet2SheetDbFile(second));
    EXPECT_NE(second->GetID(), taken);
    EXPECT_TRUE(HasFile(second->GetID()));
    EXPECT_EQ(std::hash<std::string>()(FileBytes(QvFileHelper::GetShtDBPath(taken))), std::hash<std::string>()(bytes));
    EXPECT_EQ(SheetLoader::LoadSheetFromDb(second->GetID(), SHEETLOAD_BASIC)->GetName(), "second");

    // Creating and saving takes nothing from the stock.
    EXPECT_EQ(Available(SizeID()), m_size->GetAvailableNum());
}

TEST_F(SheetManaging, FailedSavesReportFailureAndLeaveTheSheetModified)
{
    const SheetPtr sheet = SheetManager::CreateSheet("kept", SizeID(), ConfigID());
    ASSERT_TRUE(SheetManager::SaveNewSheet2SheetDbFile(sheet));
    const int64_t savedID = sheet->GetID();

    // The fill fails at its first insert: the rewrite rolls back, the first save removes its file.
    auto failAt = [&](int64_t id) {
        DataBaseMgr::SetConnectionFactory([id](const fs::path& file) -> boost::shared_ptr<SQLiteConnect> {
            if (file != QvFileHelper::GetShtDBPath(id))
                return boost::make_shared<SQLiteConnect>();
            auto failing = boost::make_shared<FailingFileConnect>();
            failing->Plan().OnSqlPrefix("insert into qvSheet_sheetData");
            return failing;
        });
    };
    failAt(savedID);
    sheet->SetName("changed");
    sheet->SetModified(1);
    EXPECT_FALSE(SheetManager::SaveExistSheet2SheetDbFile(sheet));
    EXPECT_EQ(sheet->IsModified(), 1);
    DataBaseMgr::SetConnectionFactory(nullptr);
    EXPECT_EQ(SheetLoader::LoadSheetFromDb(savedID, SHEETLOAD_BASIC)->GetName(), "kept");
    EXPECT_EQ(Rows(savedID, "qvSheet_sheetData"), 1);

    const SheetPtr fresh = SheetManager::CreateSheet("fresh", SizeID(), ConfigID());
    failAt(fresh->GetID());
    EXPECT_FALSE(SheetManager::SaveNewSheet2SheetDbFile(fresh));
    DataBaseMgr::SetConnectionFactory(nullptr);
    EXPECT_EQ(fresh->IsModified(), 1);
    EXPECT_FALSE(HasFile(fresh->GetID()));

    // A rewrite of a sheet without a file creates none.
    const SheetPtr unsaved = SheetManager::CreateSheet("unsaved", SizeID(), ConfigID());
    EXPECT_FALSE(SheetManager::SaveExistSheet2SheetDbFile(unsaved));
    EXPECT_FALSE(HasFile(unsaved->GetID()));
    EXPECT_EQ(unsaved->IsModified(), 1);

    // Without the template no file is made, and the event log names the template.
    const fs::path tpl = QvFileHelper::GetShtTplDBPath();
    fs::rename(tpl, tpl.string() + ".away");
    EXPECT_FALSE(SheetManager::SaveNewSheet2SheetDbFile(unsaved));
    fs::rename(tpl.string() + ".away", tpl);
    EXPECT_FALSE(HasFile(unsaved->GetID()));
    const LogMessageListPtr log = LogMgr::ReadAllLogMsg();
    ASSERT_FALSE(log->empty());
    EXPECT_EQ(log->back()->GetTaskName(), SheetManager::LogTaskName);
    EXPECT_EQ(log->back()->GetMsgLevel(), LOG_MSG_ERROR);
    EXPECT_NE(log->back()->GetMsgContent().find(tpl.string()), std::string::npos);
}

// ---- deleting and checking

TEST_F(SheetManaging, DeleteGivesTheStockBackAndRemovesTheFile)
{
    const int start = Available(SizeID());
    const SheetPtr sheet = SheetManager::CreateSheet("stock", SizeID(), ConfigID());
    ASSERT_TRUE(SheetManager::SaveNewSheet2SheetDbFile(sheet));
    EXPECT_EQ(SheetManager::DeleteSheet(sheet->GetID(), 2, 1), 1);
    EXPECT_EQ(Available(SizeID()), start + 2);
    EXPECT_FALSE(HasFile(sheet->GetID()));

    // No file: 0, and no stock moves.
    EXPECT_EQ(SheetManager::DeleteSheet(sheet->GetID(), 2, 1), 0);
    EXPECT_EQ(Available(SizeID()), start + 2);

    // A size that is gone: the file goes all the same.
    const SheetPtr orphan = SheetManager::CreateSheet("orphan", PolygonSizeID(), ConfigID());
    ASSERT_TRUE(SheetManager::SaveNewSheet2SheetDbFile(orphan));
    ASSERT_TRUE(MatLibWriter::DeleteMatSize(MatLib(), orphan->GetMatSizeID(), 1));
    EXPECT_EQ(SheetManager::DeleteSheet(orphan->GetID(), 2, 1), 1);
    EXPECT_FALSE(HasFile(orphan->GetID()));
    EXPECT_EQ(Available(SizeID()), start + 2);
}

TEST_F(SheetManaging, VerifyAsksBothLibrariesAndOnlyReads)
{
    struct Case {
        const char* name;
        int64_t sizeID;
        int64_t configID;
        bool saved;
        int expected;
    };
    const Case cases[] = {
        {"both present", SizeID(), ConfigID(), true, 1},
        {"size missing", 987654321, ConfigID(), true, 0},
        {"configuration missing", SizeID(), 987654321, true, 0},
        {"file missing", SizeID(), ConfigID(), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SheetPtr sheet = SheetManager::CreateSheet(c.name, c.sizeID, c.configID);
        if (c.saved) {
            ASSERT_TRUE(SheetManager::SaveNewSheet2SheetDbFile(sheet));
        }
        const std::string before = c.saved ? FileBytes(QvFileHelper::GetShtDBPath(sheet->GetID())) : std::string();
        EXPECT_EQ(SheetManager::VerifySheet(sheet->GetID()), c.expected);
        EXPECT_EQ(HasFile(sheet->GetID()), c.saved);
        if (c.saved) {
            EXPECT_EQ(FileBytes(QvFileHelper::GetShtDBPath(sheet->GetID())), before);
        }
    }
}
