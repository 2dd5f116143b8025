#pragma once
// Turns the recorded entities into patterns: the model space in order, every INSERT
// expanded with its position, scale, rotation and row and column repeats (nested blocks
// included, to a limited depth; the reader has refused blocks that insert themselves and
// drawings that expand too far, DxfExpansionCount). Each pattern takes
// its entity's layer and resolved ACI colour (BYLAYER from the layer table, BYBLOCK and
// layer "0" inside a block from the insert).
#include "dxfdwg/DxfData.h"
#include "dxfdwg/DxfEntityCollector.h"

namespace Quorvant {

class DxfGeometryEmitter {
public:
    // Deeper nesting is counted as skipped.
    static constexpr int kMaxBlockDepth = 16;
    // Copies of one block that an insert may make at most (rows x columns).
    static constexpr long long kMaxRepeats = 1000000;

    DxfGeometryEmitter(DxfEntityCollector const& drawing, DxfData& out);
    // Fills out's two lists (caches up to date) and returns the number of entities left out;
    // where out holds its entities as records (DxfData::HoldsEntities), the single ones go
    // there, lines and arcs as records.
    int Run();

    // x' = a x + b y + tx, y' = c x + d y + ty.
    struct Affine {
        double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Point2D Apply(double x, double y) const { return Point2D(a * x + b * y + tx, c * x + d * y + ty); }
        // This after first.
        Affine After(Affine const& first) const;
        double Det() const { return a * d - b * c; }
        // A rotation with a uniform scale, mirrored or not: circles stay circles.
        bool IsSimilarity() const;
        double Scale() const;
        static Affine Translate(double x, double y);
        static Affine Rotate(double radians);
        static Affine ScaleXY(double sx, double sy);
    };

private:
    struct Style {
        std::string layer;
        int color = 7;
    };
    void Emit(DxfRecords const& records, Affine const& t, Style const& parent, int depth);
    void EmitOne(DxfRecord const& r, Affine const& t, Style const& style, int depth);
    Style Resolve(DxfRecord const& r, Style const& parent, int depth) const;
    void AddPattern(IPatternPtr const& p, Style const& style);
    void AddLine(Point2D const& start, Point2D const& end, Style const& style);
    void AddArc(Point2D const& centre, double radius, double startAngle, double moveAngle, Style const& style);
    void AddChords(std::vector<Point2D> const& pts, Style const& style, bool closedFlag);
    void AddPolyline(DxfRecord const& r, Affine const& t, Style const& style);

    DxfEntityCollector const& m_drawing;
    DxfData& m_out;
    int m_skipped = 0;
};

} // namespace Quorvant
