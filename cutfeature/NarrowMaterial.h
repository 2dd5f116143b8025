#pragma once
// Material that no kerf can cut: the places where two cut loops of a part come closer than
// the kerf of their tools (a ring or web narrower than the kerf, or a gap the kerf cannot pass
// without biting the material beside it), and loops narrower than their own kerf across
// their whole box. The kerf of one loop would cut away the part there, whichever side it
// takes, with the controller's compensation and the software's offset alike.
//
// Loops whose tool is switched off or has no width, and open contours, are not looked at;
// nor are two loops that touch or cross: their material is no plain region to cut round, a
// fault of the drawing and not of the kerf, and their part is cut as it was.
// An array loop's copies count as loops of their own. Arcs are followed to within a
// micrometre, and a place is named only when the gap is short of the kerf by more than that:
// a part whose loops keep a kerf apart is never named.
#include "cutfeature/PartCamData.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometrybase/Point2D.h"
#include "utility/MessageSink.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvant {

class NarrowMaterial {
public:
    struct Place {
        Point2D from, to; // the nearest points of the two loops (a narrow loop: across its box)
        double width = 0; // their distance
        double kerf = 0;  // the widest kerf of the loops' tools
    };

    // The places, narrowest first, in the part's coordinates; at most one for each pair of
    // loops (their narrowest).
    static std::vector<Place> Find(const PartCamData& camData);

    // How far a kerf of twice distance run on offset (the loop's offset path to the side
    // given) strays from the loop: the material beside the loop it leaves standing (inward
    // the loop's region less the kerf's and the region inside the path, outward the path's
    // region less the loop's and the kerf's) and the material across the loop it cuts. The
    // area of the largest piece of either once slack is taken off all round it, so that
    // pieces thinner than twice the slack count for nothing (0 too where either loop is not
    // one closed contour, or the areas cannot be worked out). A path that falls apart, or
    // runs over a stretch of the loop narrower than the kerf, shows here; round-off along a
    // curve and a corner's speck do not.
    struct Misfit {
        double missed = 0; // left standing
        double across = 0; // cut across the loop
    };
    static Misfit OffsetMisfit(const IPatternLoop& loop, const IPatternLoop& offset, bool inward, double distance,
                               double slack);
    // The loop's contours as rings of points with its arcs in chords (closed: each ends on
    // its first point), as OffsetMisfit and Find read them.
    static std::vector<std::vector<Point2D>> Outline(const IPatternLoop& loop);
    // Whether neither area of OffsetMisfit exceeds its bound: the same answer, cheaper where
    // the pieces are within their bounds before the slack is taken off.
    static bool OffsetFits(const IPatternLoop& loop, const IPatternLoop& offset, bool inward, double distance,
                           double slack, const Misfit& bound);

    // Whether a pierce of the loop can lie more than half its kerf off every contour of the
    // part: a point of the scrap on its kerf side (the hole it is, or the hole around the
    // island it is, less the loops inside that hole) farther than half the kerf (and a
    // micrometre) from all of them. A hole narrower than the kerf, or a ring of scrap no wider
    // than it, has none. An outline's scrap is the sheet round the part: it has room, and so
    // has a loop whose region cannot be worked out. In the part's coordinates.
    static bool PierceRoom(const PartCamData& camData, const IPatternLoop& loop, double kerf);
    // How much further than half the kerf a pierce keeps off every contour to count as clear
    // of it (the micrometre above).
    static constexpr double PierceMargin = 0.001;
    // The places as the boxes list them: "(x, y)-(x, y): 0.050 mm < 0.200 mm", the first
    // ListedPlaces of them, then how many more.
    static std::string Listing(const std::vector<Place>& places);
    static constexpr size_t ListedPlaces = 5;

    // The warning box for a part made with such places (the part is kept: the user may
    // change the drawing or the tool), or nothing when there is none.
    static std::optional<MessageRequest> Notice(const std::string& part, const PartCamData& camData);

    // The warning when the part is made.
    static constexpr int NarrowPartText = 21230;
    static constexpr const char* NarrowPartEnglish =
        "The part %s cannot be cut as drawn: its loops come closer than the kerf (gap < kerf) at %s. The kerf would "
        "cut through the part there; widen the material or choose a narrower tool.";
    // The error when the NC code of a sheet with such a part is asked for: no code is made.
    static constexpr int NarrowNCText = 21231;
    static constexpr const char* NarrowNCEnglish =
        "No NC code was made: the part %s cannot be cut as drawn, its loops come closer than the kerf (gap < kerf) "
        "at %s.";
};

} // namespace Quorvant
