#pragma once
// The scale of the designer's rulers: per display unit the length of one unit in pixels (the
// major spacing) and its divisions, and the ticks and labels of a ruler of a given length.
// Positions run along the ruler, 0 at the edge where it meets the canvas.
#include <vector>

namespace Quorvant {

struct RulerTick {
    int pos = 0;
    bool major = false;
    // The number shown at a major tick.
    int label = 0;
    bool operator==(const RulerTick&) const = default;
};

class RulerScale {
public:
    // 0 pixel (100 pixels, 10 divisions), 1 inch (ppi, 8), 2 centimetre (ppi / 2.54, 2), each
    // length times the scale factor and truncated. False for another unit or a major spacing
    // below 1 (nothing is drawn then).
    static bool ScaleOf(int unit, double scale, int ppi, int& major, int& divisions);

    // The ticks from -offset while below length: the minor ticks of each unit at
    // int(g + i x major / divisions) (i from 0, so the first one lies on the major tick), and
    // the major ticks, labelled 0, 1, 2, ... from g = -offset, for g not below 0.
    static std::vector<RulerTick> Ticks(int offset, int length, int major, int divisions);
};

} // namespace Quorvant
