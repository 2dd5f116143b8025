#pragma once
// Room for the corner features of the loops of a sheet. A ring or a cross runs past the corner
// by its size; where another contour of the sheet lies closer than the kerf to that figure
// (part instances a kerf apart for common cutting, a tight nesting, an island beside a hole's
// corner) the figure cuts into the material beside it.
//
// The cut-node generation of a sheet holds a Scope with the part instances its sequences cut;
// a corner cutter on the same thread asks it before it cuts a ring or a cross, and the corner
// is cut plain where the figure would reach another contour. A loop cut outside such a scope
// keeps every corner. The contours are placed and indexed on the first question, so a sheet
// without rings or crosses pays nothing.
#include "geometrybase/LineArc2DList.h"
#include "partlayout/model/LoopInstance.h"
#include "partlayout/model/PartInstanceList.h"

#include <memory>

namespace Quorvant {

class CornerClearance {
public:
    explicit CornerClearance(PartInstanceListPtr partInsts);
    ~CornerClearance();
    CornerClearance(const CornerClearance&) = delete;
    CornerClearance& operator=(const CornerClearance&) = delete;

    // Whether the figure (sheet coordinates) comes closer than the kerf to a contour of the
    // part instances other than the loop instance's own loop, or lies in the material of
    // another part instance.
    bool Blocks(const LineArc2DList& figure, const LoopInstance& loopInst, double kerf) const;
    // Whether the point lies outside the box of every contour of the part instances: beyond
    // the parts laid on the sheet, in its margin or off it.
    bool BeyondParts(const Point2D& p) const;

    class Scope;
    // The clearance of the innermost scope of this thread; empty outside every scope.
    static const CornerClearance* InScope();

private:
    struct Contours;
    const Contours& Placed() const;
    // Whether the point lies in the material of a part instance other than ownPart, given it
    // lies farther than the kerf from every contour.
    bool MaterialAt(const Point2D& p, int64_t ownPart, double kerf) const;

    PartInstanceListPtr m_partInsts;
    mutable std::unique_ptr<Contours> m_contours;
};

class CornerClearance::Scope {
public:
    explicit Scope(PartInstanceListPtr partInsts);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    CornerClearance m_clearance;
    const CornerClearance* m_outer;
};

} // namespace Quorvant
