// The drawing road on the reader's plain records of lines and arcs gives the part that the
// road on their patterns gives, bit for bit: the fixture drawings with the merge limit at 0
// (every drawing takes the road of records), and seeded drawings of shuffled plates with open
// chains, copies, debris, layers, colours and inserts above the default merge limit.
#include "dxfdwg/DxfDwgConvertor.h"

#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/tests/support/PartText.h"
#include "options/OptionDefaults.h"
#include "options/QVOptionInfo.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestPaths.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace Quorvant;

namespace {

// The part bit for bit (its loops' depths and caches too) and the boxes the road would show.
std::string Dump(PartCadDataPtr const& part, std::vector<MessageRequest> const& notices)
{
    std::string out;
    for (MessageRequest const& n : notices)
        out += "notice " + n.text + "\n";
    return out + (part ? Testing::PartText(*part, true) : std::string("no part\n"));
}

// The part of the drawing by both roads, each with the merge limit given.
std::pair<std::string, std::string> BothRoads(std::string const& path, unsigned mergeLimit, int recognise)
{
    QVOptionInfoPtr const options = boost::make_shared<QVOptionInfo>();
    options->GetImpExpConfig()->SetMergeLimit(mergeLimit);
    ScopedOptionInfo scope(options);
    std::string dumps[2];
    for (int road = 0; road < 2; ++road) {
        DxfReadError error;
        DxfDataPtr const drawing = road == 0 ? DxfDwgConvertor::ExtractPatList(path, DxfDwgConvertor::KindDxf, error)
                                             : DxfDwgConvertor::ExtractDrawing(path, DxfDwgConvertor::KindDxf, error);
        if (!drawing) {
            dumps[road] = "error " + std::to_string(error.GetTextId());
            continue;
        }
        std::vector<MessageRequest> notices;
        PartCadDataPtr const part =
            road == 0 ? PatternLoopBuilder::BuildPartCadData(drawing->GetPatterns(), drawing->GetPolylines(), recognise,
                                                             recognise, "drawing", &notices)
                      : PatternLoopBuilder::BuildPartCadData(drawing->TakeEntities(), drawing->GetPolylines(),
                                                             recognise, recognise, "drawing", &notices);
        dumps[road] = Dump(part, notices);
    }
    return {dumps[0], dumps[1]};
}

std::string Line(double x1, double y1, double x2, double y2, std::string const& layer, int color)
{
    std::ostringstream out;
    out.precision(17);
    out << "0\nLINE\n8\n" << layer << "\n62\n" << color << "\n10\n" << x1 << "\n20\n" << y1 << "\n11\n" << x2
        << "\n21\n" << y2 << "\n";
    return out.str();
}

std::string Arc(double cx, double cy, double r, double a0, double a1, std::string const& layer, int color)
{
    std::ostringstream out;
    out.precision(17);
    out << "0\nARC\n8\n" << layer << "\n62\n" << color << "\n10\n" << cx << "\n20\n" << cy << "\n40\n" << r
        << "\n50\n" << a0 << "\n51\n" << a1 << "\n";
    return out.str();
}

// Plates of lines and arcs in a seeded order, about half the lines run backward: a plate's
// outline, a rounded hole, a circle of two half arcs and one CIRCLE, an open zigzag, an open
// chain whose end runs back onto its middle, a line drawn twice and a line too short to keep,
// on three layers in three colours; and inserts of a block of a slot, turned (its arcs stay
// arcs) and scaled unevenly (they become chords).
std::string SeededDrawing(Testing::TempDir const& dir, unsigned seed, int plates)
{
    std::mt19937 rng(seed);
    std::vector<std::string> entities;
    std::string const layers[] = {"0", "CUT", "MARK"};
    int const colors[] = {256, 1, 3};
    for (int plate = 0; plate < plates; ++plate) {
        double const x = 150.0 * (plate % 16), y = 120.0 * (plate / 16);
        // The entities of one contour on different layers and in different colours: a polyline
        // takes those of the entity its chain begins with.
        std::string layer = layers[0];
        int color = colors[0];
        auto next = [&] {
            layer = layers[rng() % 3];
            color = colors[rng() % 3];
        };
        auto line = [&](double x1, double y1, double x2, double y2) {
            next();
            entities.push_back(rng() % 2 ? Line(x1, y1, x2, y2, layer, color) : Line(x2, y2, x1, y1, layer, color));
        };
        auto arc = [&](double cx, double cy, double r, double a0, double a1) {
            next();
            entities.push_back(Arc(cx, cy, r, a0, a1, layer, color));
        };
        line(x, y, x + 100, y);
        line(x + 100, y, x + 100, y + 80);
        line(x + 100, y + 80, x, y + 80);
        line(x, y + 80, x, y);
        line(x + 15, y + 10, x + 35, y + 10);
        arc(x + 35, y + 15, 5, 270, 360);
        line(x + 40, y + 15, x + 40, y + 25);
        arc(x + 35, y + 25, 5, 0, 90);
        line(x + 35, y + 30, x + 15, y + 30);
        arc(x + 15, y + 25, 5, 90, 180);
        line(x + 10, y + 25, x + 10, y + 15);
        arc(x + 15, y + 15, 5, 180, 270);
        arc(x + 70, y + 50, 8, 0, 180);
        arc(x + 70, y + 50, 8, 180, 360);
        entities.push_back("0\nCIRCLE\n8\n" + layer + "\n10\n" + std::to_string(x + 70) + "\n20\n" +
                           std::to_string(y + 20) + "\n40\n4\n");
        line(x + 20, y + 60, x + 30, y + 70);
        line(x + 30, y + 70, x + 40, y + 60);
        line(x + 40, y + 60, x + 50, y + 70);
        line(x + 55, y + 40, x + 60, y + 40);
        line(x + 60, y + 40, x + 60, y + 45);
        line(x + 60, y + 45, x + 57, y + 45);
        line(x + 57, y + 45, x + 57.5, y + 40);
        line(x + 85, y + 10, x + 95, y + 20);
        line(x + 85, y + 10, x + 95, y + 20);
        line(x + 5, y + 5, x + 5.00001, y + 5);
    }
    for (int k = 0; k < 4; ++k) {
        std::ostringstream insert;
        insert << "0\nINSERT\n8\nCUT\n2\nSLOT\n10\n" << 2500 + 60 * k << "\n20\n" << 100 + 40 * k << "\n41\n"
               << (k < 2 ? 1.5 : 2.0) << "\n42\n" << (k < 2 ? 1.5 : 1.0) << "\n50\n" << 30 * k << "\n";
        entities.push_back(insert.str());
    }
    std::shuffle(entities.begin(), entities.end(), rng);
    std::string const block = "0\nBLOCK\n8\n0\n2\nSLOT\n70\n0\n10\n0\n20\n0\n" + Line(0, 0, 20, 0, "0", 0) +
                              Arc(20, 5, 5, 270, 90, "0", 0) + Line(20, 10, 0, 10, "0", 0) +
                              Arc(0, 5, 5, 90, 270, "0", 0) + "0\nENDBLK\n";
    std::string const path = (dir.Path() / ("seeded-" + std::to_string(seed) + ".dxf")).string();
    std::ofstream out(path);
    out << "0\nSECTION\n2\nBLOCKS\n" << block << "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (std::string const& e : entities)
        out << e;
    out << "0\nENDSEC\n0\nEOF\n";
    return path;
}

} // namespace

TEST(DrawingEntityRoad, GivesThePartOfThePatternRoadBitForBit)
{
    auto messages = std::make_shared<HeadlessMessageSink>();
    messages->SetEchoToStderr(false);
    ScopedMessageSink scopeMessages(messages);
    Testing::TempDir const dir;
    std::vector<std::string> drawings = {SeededDrawing(dir, 1, 240), SeededDrawing(dir, 2, 60)};
    // Every fixture drawing but the array of 40,000 open lines (the dumps of the drawings and
    // the array road's bench take that one; here it would cost more than all the others).
    for (auto const& f : std::filesystem::directory_iterator(Testing::FixturePath("dxf")))
        if (f.path().extension() == ".dxf" && f.path().filename() != "array-lines.dxf")
            drawings.push_back(f.path().string());
    std::sort(drawings.begin() + 2, drawings.end());
    struct Run {
        unsigned limit;
        int recognise;
    };
    for (size_t k = 0; k < drawings.size(); ++k) {
        // The first seeded drawing lies above the default merge limit; the second is taken
        // with recognition off too.
        std::vector<Run> const runs = k == 0   ? std::vector<Run>{{OptionDefaults::kMergeLimit, 1}}
                                      : k == 1 ? std::vector<Run>{{0, 1}, {0, 0}}
                                               : std::vector<Run>{{0, 1}};
        for (Run const& run : runs) {
            auto const [patterns, entities] = BothRoads(drawings[k], run.limit, run.recognise);
            EXPECT_EQ(patterns, entities) << drawings[k] << ", merge limit " << run.limit << ", recognition "
                                          << run.recognise;
            if (k < 2) {
                // The seeded drawings hold open contours (the box), shapes and polygon loops.
                EXPECT_NE(patterns.find("notice "), std::string::npos);
                EXPECT_NE(patterns.find("loop " + std::to_string(LOOP_POLYGON)), std::string::npos);
                if (run.recognise) {
                    EXPECT_NE(patterns.find("loop " + std::to_string(LOOP_STD)), std::string::npos);
                }
            }
        }
    }
}
