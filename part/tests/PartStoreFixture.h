/*
 * Prepares a main database that parts can be saved into and lets a test inspect what was left
 * there: rows by SQL, the part's file on disk, the pixels of a preview. Set-up goes in stages, the
 * base installation, the two folders, then the folder node read back through the product tree, and
 * a fatal failure ends it. The query helpers take a connection, so they are not tied to the main
 * database.
 */
#pragma once
// Test-only: the part builder's installation with the Parts Library folder of the main
// database at hand, row counts of a part file, and a decoder of stored BMP previews.
#include "PartTestInstallation.h"

#include "basedata/DataCenterItemList.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/FolderNode.h"
#include "basedata/QvFileHelper.h"
#include "dbwrapper/DBConnect.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/StdPatternLoop.h"
#include "part/PartLoader.h"
#include "part/PartManager.h"
#include "part/PartWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant::Testing {

// The pixels of a 24-bit bottom-up BMP, read back field by field.
struct DecodedBmp {
    // Stays false for a missing image or one under 54 bytes (14 of file header, 40 of info
    // header). No bytes are kept then, so check this before calling At.
    bool ok = false;
    uint32_t fileSize = 0, offset = 0, headerSize = 0, compression = 1;
    int32_t width = 0, height = 0;
    uint16_t bits = 0;
    std::vector<unsigned char> bytes;

    static uint32_t U32(std::vector<unsigned char> const& b, size_t at)
    {
        // BMP fields are little-endian. The top byte is made unsigned before the shift, since 0x80
        // or more moved up 24 bits does not fit a signed int.
        return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
    }
    explicit DecodedBmp(ImgData const& image)
    {
        auto const* data = static_cast<unsigned char const*>(image.GetData());
        if (!data || image.GetSize() < 54)
            return;
        bytes.assign(data, data + image.GetSize());
        ok = bytes[0] == 'B' && bytes[1] == 'M';
        fileSize = U32(bytes, 2);
        offset = U32(bytes, 10);
        headerSize = U32(bytes, 14);
        width = static_cast<int32_t>(U32(bytes, 18));
        height = static_cast<int32_t>(U32(bytes, 22));
        bits = static_cast<uint16_t>(bytes[28] | (bytes[29] << 8));
        compression = U32(bytes, 30);
    }
    // The colour at column x and row y counted from the top.
    COLORREF At(int x, int y) const
    {
        // Stored rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes
        // 16.
        size_t const row = static_cast<size_t>((width * 3 + 3) / 4 * 4);
        // The bottom row is stored first, hence the flipped y, and a pixel's bytes run blue,
        // green, red. The caller keeps x and y inside the image.
        size_t const at = offset + static_cast<size_t>(height - 1 - y) * row + static_cast<size_t>(x) * 3;
        return RGB(bytes[at + 2], bytes[at + 1], bytes[at]);
    }
    bool Inked(int x, int y) const { return At(x, y) != RGB(239, 247, 253); }
};

class PartStoreTest : public PartTestInstallation {
protected:
    void SetUp() override
    {
        PartTestInstallation::SetUp();
        // An ASSERT in the base set-up returns from that function alone, so its failure has to be
        // checked here before going on.
        if (HasFatalFailure())
            return;
        // As the programs do at start-up.
        ASSERT_TRUE(DataCenterItemWriter::CheckWorkspaceFolder(Main()));
        ASSERT_TRUE(DataCenterItemWriter::CheckPartLibraryFolder(Main()));
        FolderNodePtr const root = DataCenterItemLoader::LoadProductTree(Main());
        ASSERT_TRUE(root);
        // The cast gives null for an item that is not a folder as well as for a null item.
        m_folder = boost::dynamic_pointer_cast<FolderNode>(
            root->GetSubItemList()->GetItemByID(DataCenterItemWriter::PartLibraryFolderID));
        ASSERT_TRUE(m_folder) << "the Parts Library folder";
    }

public:
    boost::shared_ptr<DBConnect> Main() const { return DataBaseMgr::GetInstance()->GetMainDBConnect(); }
    FolderNodePtr const& Folder() const { return m_folder; }

    static int64_t Count(boost::shared_ptr<DBConnect> const& conn, std::string const& sql)
    {
        int const q = conn->ExecuteQuery(sql);
        int64_t n = 0;
        // Keeps the first column of the last row, or 0 without rows. For a count(*) over 3 rows
        // Count gives 3 and Answers gives 1.
        while (auto row = conn->GetNextRecord(q))
            n = row->GetDBFieldList()->at(0)->AsInt64();
        return n;
    }
    // The number of rows the statement gives.
    static int64_t Answers(boost::shared_ptr<DBConnect> const& conn, std::string const& sql)
    {
        int const q = conn->ExecuteQuery(sql);
        int64_t n = 0;
        while (conn->GetNextRecord(q))
            ++n;
        return n;
    }
    static int64_t Rows(boost::shared_ptr<DBConnect> const& conn, std::string const& table)
    {
        return Count(conn, "select count(*) from " + table + ";");
    }
    bool HasRow(int64_t partID) const
    {
        DataProperty row;
        return DataCenterItemLoader::GetDataProp(Main(), partID, row) == 1;
    }
    // A round loop added to the geometry (its pattern too), cache filled.
    static IPatternLoopPtr CircleLoop(PartCadData& cad, Point2D const& centre, double radius)
    {
        auto circle = boost::make_shared<CirclePattern>(centre, radius);
        circle->UpdateCache();
        // The pattern list and the loop's node share this one circle object, so a later change to
        // it shows in both.
        cad.GetPatternList()->push_back(circle);
        IPatternLoopPtr loop = boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(circle, 1));
        PatternLoopProcessor::UpdateCache(loop);
        cad.GetPatternLoopList()->push_back(loop);
        return loop;
    }
    // Looks at the disk alone, while HasRow asks the main database, so a test can check the two
    // separately.
    static bool HasFile(int64_t partID) { return std::filesystem::exists(QvFileHelper::GetPartDBPath(partID)); }

private:
    FolderNodePtr m_folder;
};

} // namespace Quorvant::Testing
