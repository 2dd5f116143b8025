// The open contours of a drawing and what the box shown when the part is made says of them:
// a plate with a hole and open lines (inside the plate, across its outline, beside it) is read
// from a DXF, made into a part, placed, sequenced and written in the seeded default
// configuration and with the usual options; the NC is read back with the tests' G-code reader
// and every open line is looked for among the beam's runs.
#include "sheet/tests/NCRuns.h"
#include "sheet/tests/SheetTestInstallation.h"

#include "dxfdwg/DxfDwgConvertor.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/DefaultParamConfig.h"
#include "expertlib/ParamConfigLoader.h"
#include "geometryfeature/IPattern.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopList.h"
#include "part/PartBuilder.h"
#include "part/PartManager.h"
#include "testsupport/TempDir.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

std::string HatchDxfLine(const char* layer, double x0, double y0, double x1, double y1)
{
    return "0\nLINE\n8\n" + std::string(layer) + "\n10\n" + std::to_string(x0) + "\n20\n" + std::to_string(y0) +
           "\n30\n0\n11\n" + std::to_string(x1) + "\n21\n" + std::to_string(y1) + "\n31\n0\n";
}

// The distance of p from the segment a-b.
double HatchSegmentDistance(const Point2D& p, const Point2D& a, const Point2D& b)
{
    const double dx = b.X() - a.X(), dy = b.Y() - a.Y();
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((p.X() - a.X()) * dx + (p.Y() - a.Y()) * dy) / length2, 0.0, 1.0) : 0.0;
    return p.DistanceTo(Point2D(a.X() + t * dx, a.Y() + t * dy));
}

std::string HatchXy(const Point2D& p)
{
    return "(" + std::to_string(p.X()) + ", " + std::to_string(p.Y()) + ")";
}

struct HatchConfig {
    const char* name;
    bool seeded = false;
    bool software = false;
    bool comCut = false;
};

class OpenContourNC : public SheetTestInstallation {
protected:
    void SetUp() override
    {
        SheetTestInstallation::SetUp();
        if (HasFatalFailure())
            return;
        m_seeded = ParamConfigLoader::LoadDflParamConfig(ExpLib())->GetParamConfigID();
        ASSERT_NE(m_seeded, -1);
        m_rule->SetParentID(ConfigID());
        m_rule->SetStartCorner(RECT_LEFT_BOTTOM);
    }

    // The configuration's sheet: its ID, the test configuration's sequencing rule set first.
    int64_t Configure(const HatchConfig& config)
    {
        if (config.seeded)
            return m_seeded;
        SaveSequenceRule(m_rule, config.software, true, config.comCut);
        return ConfigID();
    }

    int64_t m_seeded = -1;
    CutSequenceGenerationRulePtr m_rule = boost::make_shared<CutSequenceGenerationRule>();
};

} // namespace

// Open hatch lines stay in the part and are cut as open paths: on their line, from one end to
// the other, with no kerf compensation and no lead. The box shown when the part is made says
// so, and says nothing the NC contradicts.
TEST_F(OpenContourNC, TheBoxSaysWhatTheNcDoesWithOpenLines)
{
    std::string entities;
    const double plate[][4] = {{0, 0, 100, 0}, {100, 0, 100, 60}, {100, 60, 0, 60}, {0, 60, 0, 0},
                               {20, 20, 40, 20}, {40, 20, 40, 40}, {40, 40, 20, 40}, {20, 40, 20, 20}};
    for (const auto& l : plate)
        entities += HatchDxfLine("0", l[0], l[1], l[2], l[3]);
    entities += HatchDxfLine("HATCH", 60, 10, 60, 50);  // inside the plate
    entities += HatchDxfLine("HATCH", 80, 30, 110, 30); // across the outline
    entities += HatchDxfLine("AUX", 120, 10, 120, 50);  // beside the plate
    TempDir dir;
    const std::string path = (dir.Path() / "hatch.dxf").string();
    {
        std::ofstream out(path);
        out << "0\nSECTION\n2\nENTITIES\n" << entities << "0\nENDSEC\n0\nEOF\n";
    }

    const HatchConfig configs[] = {
        {"seeded default", true},
        {"leads joints controller kerf avoidance"},
        {"leads joints software offset avoidance", false, true},
        {"common cut", false, false, true},
    };
    for (const HatchConfig& config : configs) {
        SCOPED_TRACE(config.name);
        const int64_t configID = Configure(config);
        DxfReadError error;
        DxfDataPtr const data = DxfDwgConvertor::ExtractPatList(path, DxfDwgConvertor::KindDxf, error);
        ASSERT_TRUE(data) << error.Message();
        std::vector<MessageRequest> notices;
        PartCadDataPtr const geometry =
            PartBuilder::BuildExtGeometry("hatch", data->GetPatterns(), data->GetPolylines(), &notices);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices.front().text, "The drawing \"hatch\" holds 3 open contours: they are not closed, and a part "
                                        "that keeps them cuts them as open paths, on their line with no kerf side. "
                                        "Layers: AUX (1), HATCH (2).");
        PartPtr const part = PartBuilder::BuildPart("hatch", geometry, configID, 0);
        ASSERT_TRUE(part && PartManager::SaveNewPart(part, Folder(), 0));

        // The open lines of the part, as the part holds them.
        std::vector<std::pair<Point2D, Point2D>> open;
        for (const IPatternLoopPtr& loop : *part->GetCadData()->GetPatternLoopList())
            if (loop->IsOpenPath(1e-4)) {
                ASSERT_EQ(loop->GetLoopNodes()->size(), 1u);
                IPatternPtr const line = loop->GetLoopNodes()->front()->GetPattern();
                open.emplace_back(line->GetStartPoint(), line->GetEndPoint());
            }
        ASSERT_EQ(open.size(), 3u);

        // Two copies, a kerf apart for common cutting, apart otherwise.
        SheetFixture layout;
        layout.PlaceBlock(part, Point2D(20, 20), 1, 2, config.comCut ? 0.2 : 10.0);
        SheetPtr const sheet = MakeSheet(layout);
        sheet->SetParamConfigID(configID);
        sheet->SetName("Hatch");
        const OrderProgram program = ReadOrderProgram(SequencedNC(sheet, std::chrono::seconds(120)), 0.5);

        // Every open line of every copy: one run along it, end to end, uncompensated.
        for (const PartPlacementPtr& placement : *layout.Placements())
            for (auto [a, b] : open) {
                a *= placement->GetMatrix();
                b *= placement->GetMatrix();
                SCOPED_TRACE(HatchXy(a) + " - " + HatchXy(b));
                int along = 0;
                for (const OrderRun& run : program.runs) {
                    double length = 0;
                    bool on = !run.pieces.empty();
                    for (size_t k = 0; k < run.pieces.size() && on; ++k) {
                        const auto& [p, q] = run.pieces[k];
                        on = HatchSegmentDistance(p, a, b) < 1e-3 && HatchSegmentDistance(q, a, b) < 1e-3;
                        length += p.DistanceTo(q);
                        EXPECT_TRUE(!on || run.comps[k] == OrderComp::None) << "an open line cut with a kerf side";
                    }
                    if (on && std::fabs(length - a.DistanceTo(b)) < 1e-3)
                        ++along;
                }
                EXPECT_EQ(along, 1) << "runs of the beam along the open line, end to end";
            }
    }
}
