#pragma once
// The bridge between the system's data and the nesting engine: a part with the CAM data set
// its copies take and how many are wanted, a library sheet size with how many of it may be
// used, the configuration's nesting rule as engine settings, and an engine layout back as the
// placements of one sheet (grid placements where the engine made grids and the rule asks for
// part grids).
#include "expertlib/NestingRule.h"
#include "materiallib/IMaterialSize.h"
#include "nesting/NestProblem.h"
#include "partlayout/model/PartPlacementList.h"
#include "part/Part.h"

#include <string>
#include <vector>

namespace Quorvant {

struct NestJobPart {
    PartPtr part;
    PartCamDataPtr camData;
    int quantity = 1;
};

struct NestJobSheet {
    IMaterialSizePtr size;
    int count = 1; // sheets of the size that may be used (its available stock by default)
};

class NestJob {
public:
    NestJob() = delete;

    // The part's boundary loop as the outer ring and its other outer loops (those inside no
    // other loop) as further pieces of material (arcs by tangent points outside them), the
    // holes other parts may take (arcs by chords): the loops inside an outer loop that lie in
    // material and hold no island; and every closed loop as drawn for the final check. False
    // with the reason when the part has no closed boundary loop or its coordinates lie beyond
    // the engine's range.
    static bool PartOf(const Part& part, NestPart& out, std::string& error);
    // The same with the cutting features of the CAM data set counted: the outer ring takes in
    // every lead-in, lead-out, pierce point and corner feature of its loops, each hole leaves
    // them out, so that a copy placed clear of its neighbours and inside the sheet's margins
    // has its leads and pierces clear and inside too. A null data set counts none.
    static bool PartOf(const Part& part, const PartCamData* camData, NestPart& out, std::string& error);
    // A rectangle of the size's width and height, or the polygon size's outline with its
    // unusable regions.
    static bool SheetOf(const IMaterialSize& size, NestSheet& out, std::string& error);
    static NestSettings SettingsOf(const NestingRule& rule);
    // The engine problem of the parts and sheets, each part's cutting features counted unless
    // camFeatures is off (the rule's "Exclude CAM Feature"); false with the reason when one of
    // them cannot be nested.
    static bool Problem(const std::vector<NestJobPart>& parts, const std::vector<NestJobSheet>& sheets,
                        std::vector<NestPart>& outParts, std::vector<NestSheet>& outSheets, std::string& error,
                        bool camFeatures = true);
    // The same for the settings of the run, each part the engine cannot take refused before
    // the run: its coordinates lie beyond the engine's range, it has no closed outer contour,
    // or its box in every allowed turn is larger than every sheet's usable box. A refused part
    // keeps its place in outParts with no copies and no shape, and refused gets the reason
    // naming it; the others still nest. False with the reason only when a sheet cannot be used.
    static bool Problem(const std::vector<NestJobPart>& parts, const std::vector<NestJobSheet>& sheets,
                        const NestSettings& settings, std::vector<NestPart>& outParts, std::vector<NestSheet>& outSheets,
                        std::vector<std::string>& refused, std::string& error, bool camFeatures = true);
    // The placements of one laid sheet: each copy with its part's CAM data set; the copies of
    // one engine grid as grid placements (a full block and the part-filled last line) when
    // grids is set.
    static PartPlacementListPtr PlacementsOf(const NestSheetLayout& layout, const std::vector<NestJobPart>& parts,
                                             bool grids);

private:
    static bool JobProblem(const std::vector<NestJobPart>& parts, const std::vector<NestJobSheet>& sheets,
                           const NestSettings* settings, std::vector<NestPart>& outParts,
                           std::vector<NestSheet>& outSheets, std::vector<std::string>* refused, std::string& error,
                           bool camFeatures);
};

} // namespace Quorvant
