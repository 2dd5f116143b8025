// Real drawings of other programs' sample data, where the system has them installed
// (scripts/packages.txt installs both): faces of elliptical arcs and of turned, mirrored and
// scaled inserts close into their loops, and a title-block drawing and a part drawing with
// construction lines keep their open lines, named in one box with their count.
#include "dxfdwg/DxfDwgConvertor.h"

#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "options/QVOptionInfo.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <filesystem>
#include <string>

using namespace Quorvant;

TEST(DxfRealDrawings, FacesCloseAndOpenLinesAreNamed)
{
    struct Row {
        char const* path;
        size_t closed;
        size_t open;
    } const rows[] = {
        {"/usr/share/openscad/testdata/dxf/ellipse-arc-rot.dxf", 4, 0},
        {"/usr/share/openscad/testdata/dxf/ellipse-reverse.dxf", 2, 0},
        {"/usr/share/openscad/testdata/dxf/transform-insert.dxf", 3, 0},
        {"/usr/share/librecad/library/misc/t-part.dxf", 3, 12},
        {"/usr/share/librecad/library/sheets/A0H.dxf", 16, 108},
    };
    int ran = 0;
    for (Row const& row : rows) {
        if (!std::filesystem::exists(row.path))
            continue;
        ++ran;
        SCOPED_TRACE(row.path);
        auto sink = std::make_shared<HeadlessMessageSink>();
        sink->SetEchoToStderr(false);
        ScopedMessageSink scope(sink);
        ScopedOptionInfo options(boost::make_shared<QVOptionInfo>());
        DxfReadError error;
        DxfDataPtr const data = DxfDwgConvertor::ExtractPatList(row.path, DxfDwgConvertor::KindDxf, error);
        ASSERT_TRUE(data) << error.Message();
        boost::shared_ptr<PartCadData> const part =
            PatternLoopBuilder::BuildPartCadData(data->GetPatterns(), data->GetPolylines(), 1, 1, "drawing");
        size_t closed = 0, open = 0;
        for (IPatternLoopPtr const& loop : *part->GetPatternLoopList())
            ++(loop->IsOpenPath(1e-4) ? open : closed);
        EXPECT_EQ(closed, row.closed);
        EXPECT_EQ(open, row.open);
        if (row.open == 0) {
            EXPECT_TRUE(sink->Messages().empty());
        } else {
            ASSERT_EQ(sink->Messages().size(), 1u);
            EXPECT_NE(sink->Messages().front().text.find(" holds " + std::to_string(row.open) + " open contours"),
                      std::string::npos)
                << sink->Messages().front().text;
        }
    }
    if (ran == 0)
        GTEST_SKIP() << "the sample drawings are not installed";
}
