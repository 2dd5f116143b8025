#pragma once
// Test-only: a sheet sequenced and written to NC by its tasks (each on its worker, followed by a
// recording progress window, no pauses), and the NC rows read back as the machine runs them,
// with the post-processor tests' G-code reader: the runs of the beam (pierce to un-pierce) as
// short chords with the controller's kerf compensation in force for each, and the rapid moves
// between them.
#include "basedata/testing/RecordingProgressWnd.h"
#include "geometrybase/Point2D.h"
#include "postprocessor/NCCodeData.h"
#include "postprocessor/NCRow.h"
#include "postprocessor/tests/support/GCodeReader.h"
#include "sheet/AutoSeqTask.h"
#include "sheet/GenNCTask.h"
#include "sheet/Sheet.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <chrono>

#include <cstddef>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace Quorvant::Testing {

// The controller's kerf compensation in force for a move: G41 (kerf left of the move), G42
// (right) or none (G40, or no word since the last one).
enum class OrderComp { Left, Right, None };

// One run of the beam: the moves from a pierce (M07) to the next un-pierce (M08), sampled.
struct OrderRun {
    Point2D pierce;
    std::vector<Point2D> samples;
    std::vector<std::pair<Point2D, Point2D>> pieces; // the moves as short chords
    std::vector<OrderComp> comps;                    // the compensation of each piece
    bool noPierce = false;                           // the beam on without a pierce ("M07 (NO PIERCE)")
};

// A rapid move after a given number of finished runs; lifted when the head is up over it (M11
// written since the last M10, or none written yet).
struct OrderRapid {
    size_t runsBefore = 0;
    Point2D from, to;
    bool lifted = false;
};

struct OrderProgram {
    std::vector<OrderRun> runs;
    std::vector<OrderRapid> rapids;
};

// The NC rows as runs and rapid moves; arcs sampled every 2 degrees, and every move at most
// maxStep apart.
inline OrderProgram ReadOrderProgram(const std::vector<std::string>& rows,
                              double maxStep = std::numeric_limits<double>::infinity())
{
    const GCodeReader reader(rows);
    std::map<size_t, const GCodeReader::Move*> byRow;
    for (const GCodeReader::Move& m : reader.Moves())
        byRow[m.row] = &m;
    OrderProgram program;
    bool beamOn = false, headUp = true;
    OrderComp comp = OrderComp::None;
    Point2D at;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r] == "G41" || rows[r] == "G42" || rows[r] == "G40") {
            comp = rows[r] == "G41" ? OrderComp::Left : rows[r] == "G42" ? OrderComp::Right : OrderComp::None;
            continue;
        }
        if (rows[r].find("M07") != std::string::npos) {
            beamOn = true;
            program.runs.push_back({at, {at}, {}, {}, rows[r].find("NO PIERCE") != std::string::npos});
            continue;
        }
        if (rows[r].find("M08") != std::string::npos) {
            beamOn = false;
            continue;
        }
        if (rows[r] == "M10" || rows[r] == "M11") {
            headUp = rows[r] == "M11";
            continue;
        }
        auto const found = byRow.find(r);
        if (found == byRow.end())
            continue;
        const GCodeReader::Move& m = *found->second;
        const Point2D from(m.startX, m.startY), to(m.x, m.y);
        at = to;
        if (!beamOn) {
            program.rapids.push_back({program.runs.size(), from, to, headUp});
            continue;
        }
        OrderRun& run = program.runs.back();
        std::vector<Point2D> points;
        for (const auto& [x, y] : GCodeReader::Samples(m, std::numbers::pi / 90, maxStep))
            points.emplace_back(x, y);
        Point2D prev = from;
        for (const Point2D& p : points) {
            run.pieces.emplace_back(prev, p);
            run.comps.push_back(comp);
            run.samples.push_back(p);
            prev = p;
        }
    }
    return program;
}

// The rows where the controller's compensation comes on (G41 or G42) and the first move after
// it is an arc: a controller starts compensating only over a straight move.
inline std::vector<size_t> CompensationStartsOnArc(const std::vector<std::string>& rows)
{
    const GCodeReader reader(rows);
    std::map<size_t, int> motion;
    for (const GCodeReader::Move& m : reader.Moves())
        motion[m.row] = m.g;
    std::vector<size_t> found;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r] != "G41" && rows[r] != "G42")
            continue;
        const auto next = motion.upper_bound(r);
        if (next != motion.end() && (next->second == 2 || next->second == 3))
            found.push_back(r);
    }
    return found;
}

template <class Task>
void RunSheetTask(const boost::shared_ptr<Task>& task, std::chrono::seconds bound)
{
    task->SetSleeper([](std::chrono::milliseconds) {});
    RecordingProgressWnd window(task->GetProgressData());
    EXPECT_EQ(task->StartFollowedBy(&window), 1);
    EXPECT_TRUE(task->Join(bound));
    EXPECT_FALSE(task->HasFailed()) << task->GetErrorText();
}

// Sequences the sheet automatically and writes its NC; the rows.
inline std::vector<std::string> SequencedNC(const SheetPtr& sheet, std::chrono::seconds bound)
{
    RunSheetTask(boost::make_shared<AutoSeqTask>(sheet), bound);
    EXPECT_FALSE(sheet->GetCutSeqs()->empty());
    auto const nc = boost::make_shared<GenNCTask>(sheet);
    RunSheetTask(nc, bound);
    std::vector<std::string> rows;
    if (std::shared_ptr<NCCodeData> const code = nc->GetNCCodeData())
        for (const NCRowPtr& r : *code->GetNCRowList())
            rows.emplace_back(r->GetNCRow());
    return rows;
}

} // namespace Quorvant::Testing
