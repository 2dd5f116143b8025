#pragma once
// The plain input and output of the nesting engine: parts as polygons (outer loop, counter-
// clockwise, and holes) with their copy counts and allowed rotations, sheets as their usable
// outline with unusable regions and their stock, the settings a nesting rule gives, and the
// result: one layout per used sheet, copies left over.
//
// A placed copy is its part's polygon turned by `angle` degrees about the part's origin, then
// moved by (x, y).
#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

struct NestPoint {
    double x = 0.0;
    double y = 0.0;
};
using NestRing = std::vector<NestPoint>;

struct NestPart {
    std::string name;
    NestRing outer;              // counter-clockwise, not closed (the last vertex is not the first)
    std::vector<NestRing> holes; // clockwise or counter-clockwise; used when parts go into holes
    // Further outer loops, counter-clockwise: material apart from outer (a part drawn as
    // several separate outlines); the holes may lie in any of them.
    std::vector<NestRing> pieces;
    // The part's closed loops as drawn (arcs by chords), whatever their kind: the layout's final
    // check takes the copy's material from them (the regions inside an odd number of them),
    // not from the rings above. Empty: outer, pieces and holes stand in.
    std::vector<NestRing> loops;
    int quantity = 1;
    // Angles (degrees) this part may take; empty: the settings' set.
    std::vector<double> rotations;
};

struct NestSheet {
    std::string name;
    // A rectangle of width x height from (0, 0) when outline is empty, else the polygon.
    double width = 0.0;
    double height = 0.0;
    NestRing outline;
    std::vector<NestRing> unusable;
    int stock = 1; // sheets of this size that may be used
};

enum class NestCorner { LeftBottom = 1, RightBottom = 2, LeftTop = 3, RightTop = 4 };
enum class NestAxis { X = 1, Y = 2 };

struct NestSettings {
    // Margins of a rectangular sheet and of a polygon sheet.
    double marginLeft = 0.0, marginRight = 0.0, marginTop = 0.0, marginBottom = 0.0;
    double marginPolygon = 0.0;
    double partDistance = 0.0;
    // Common edges: copies are laid edge to edge, their straight edges on one shared cut line
    // where their shapes allow (the sequencing's common cut cuts it once); the part distance
    // does not hold between copies then, the margins still do.
    bool commonEdge = false;
    // The distance kept between copies.
    double CopyDistance() const { return commonEdge ? 0.0 : (partDistance > 0 ? partDistance : 0.0); }
    NestCorner startCorner = NestCorner::LeftBottom;
    NestAxis direction = NestAxis::X;
    bool partsInHoles = false;
    // Degrees; 0 turns the parts freely within +-tiltAngle (only 0 without a tilt angle).
    double rotationStep = 90.0;
    double tiltAngle = 0.0;
    bool gridOnly = false;   // each part's copies as rectangular grids
    bool createGrids = false; // grids kept as grid placements in the result
    double timeLimitSeconds = 60.0;
    // The search ends after this many generations even before the time is up (0: none).
    int maxGenerations = 0;
    int populationSize = 12;
    std::uint64_t seed = 1;
    int threads = 0; // 0: the machine's cores
    double mutationRate = 0.1;
    // Each copy takes the best of all its turns at its place in the order; otherwise the
    // search's turn, another only when that one does not fit.
    bool tryEveryTurn = true;
};

struct NestPlacement {
    int part = 0;       // index into the parts
    double angle = 0.0; // degrees
    double x = 0.0, y = 0.0;
    // Copies of one grid share a group number (>= 0) and give their cell; -1 for none.
    int grid = -1;
    int gridRow = 0, gridColumn = 0;
};

struct NestSheetLayout {
    int sheet = 0; // index into the sheets
    std::vector<NestPlacement> placements;
    double partArea = 0.0;   // area of the parts' outer loops, holes not taken away
    double usableArea = 0.0; // area of the sheet's usable region
    // The extent of the parts from the start corner along the nesting direction.
    double usedLength = 0.0;
    double Utilization() const { return usableArea > 0 ? partArea / usableArea : 0.0; }
};

// The compaction's shrinks of one kind: how many were tried, how many ended with every copy
// apart, and the seconds their separations took on all threads together.
struct NestShrinkCount {
    int tried = 0;
    int separated = 0;
    double seconds = 0.0;
};

struct NestResult {
    std::vector<NestSheetLayout> sheets;
    std::vector<int> unplaced; // copies left over, per part
    int generations = 0;
    int evaluations = 0;
    bool stopped = false; // ended by the caller's stop, not the time or generation limit
    // The first layout was cut short by the time allowed or the stop: the copies it had not
    // reached are among the unplaced.
    bool cutShort = false;
    // Copies the layout's final check took out (they overlapped a neighbour or left the
    // sheet's usable region) and counts among the unplaced; a fault of the placement, logged.
    int rejected = 0;
    // Rounds of the compaction that follows the search, and the layouts it made shorter.
    int compactionRounds = 0;
    int compactions = 0;
    // Rounds of the compaction that moved copies of the last sheet into earlier sheets, and
    // the last sheets so emptied and dropped.
    int sheetMoves = 0;
    int emptiedSheets = 0;
    // Tries that laid every copy again from the start, the last sheet's copies first (after
    // the search), the layouts taken from them and the last sheets they emptied (counted in
    // emptiedSheets too).
    int rearrangeTries = 0;
    int rearranged = 0;
    int rearrangeEmptied = 0;
    // Rounds that laid earlier sheets again together with the last sheet's copies (before the
    // compaction), the layouts taken from them and the last sheets they emptied (counted in
    // emptiedSheets too).
    int relayRounds = 0;
    int sheetRelays = 0;
    int relayEmptied = 0;
    // Rounds that separated the last sheet's copies together with those of every earlier
    // sheet, all of those sheets at once, and the last sheets they emptied (counted in
    // emptiedSheets too).
    int joinedRounds = 0;
    int joinedEmptied = 0;
    // Where those rounds emptied no sheet: the least sum of the copies' penetration depths
    // (mm) one of them was left with, a measure of how near one sheet fewer came.
    double joinedOverlapLeft = 0.0;
    // The compaction's shrinks by kind: the copies beyond the new length pushed back against
    // their neighbours, the layout cut across and those copies taken to free or least crowded
    // places, and a band or a region at the far end laid again with them.
    NestShrinkCount shrinksPushed, shrinksCut, shrinksRelaid;
    int UnplacedCount() const
    {
        int n = 0;
        for (int u : unplaced)
            n += u;
        return n;
    }
};

// The angles the settings allow, in degrees from 0 up.
std::vector<double> NestRotations(const NestSettings& settings);

} // namespace Quorvant
