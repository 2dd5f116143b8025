#pragma once
// Writes a part's patterns into the part database: visiting a pattern inserts its one
// geometry_patternData row, then one geometry_patrelation row per relation in list order
// (the pattern's own id as holder), and clears the pattern's modified flag. A polyline (310) is never stored: its Visit writes
// nothing. Every Visit answers 1.
//
// The row's columns: 0 the id, 1 the type code, 2 to 9 eight reals written with sixteen
// decimals in the "C" locale, 10 and 11 two integers; the reals and integers by kind:
//   line 200                    base point, base vector
//   rectangle 202, triangle 208,
//   obround 209                 base point, base vector, ortho ratio
//   ellipse 210                 base point, base vector, ortho ratio; segment count in 10
//   arc 203                     centre, radius, start angle, sweep
//   circle 204                  centre, radius
//   single-D 205, double-D 211  centre, radius, to-chord distance, angle
//   rounded rectangle 206       centre, length, width, corner radius, angle
//   radius slot 300             centre, radius, start angle, sweep, width
//   line array 207              base point, spacing, angle; repeat count in 10
//   arc array 301               centre, radius, start angle, step angle; repeat count in 10
//   circle array 302            centre, radius, start angle; repeat count in 10
//   grid array 303              base point, row spacing, column spacing; row count in 10,
//                               column count in 11
// Columns the kind leaves empty hold 0; columns 8 and 9 always do.
//
// Nothing is written for a pattern with a value that is not finite: its Visit raises a
// DBException (code 1002) naming the pattern and the column before any of its rows, so the
// caller's transaction rolls back. A relation without a target has no row to name it and is
// left out. Statements run with ExecuteModify(sql, 0): the caller holds the transaction; a
// failing statement raises the database layer's exception.
#include "dbwrapper/DBConnect.h"
#include "geometryfeature/IPattern.h"
#include "geometryfeature/IPatternVisitor.h"

#include <array>
#include <string>

namespace Quorvant {

class PatternWriter : public IPatternVisitor {
public:
    explicit PatternWriter(boost::shared_ptr<DBConnect> connection);
    PatternWriter(const PatternWriter&) = default;
    PatternWriter& operator=(const PatternWriter&) = default;
    ~PatternWriter() override;

    int Visit(boost::shared_ptr<RadSlotPattern> pattern) override;
    int Visit(boost::shared_ptr<OBroundPattern> pattern) override;
    int Visit(boost::shared_ptr<TrianglePattern> pattern) override;
    int Visit(boost::shared_ptr<GridArrayPattern> pattern) override;
    int Visit(boost::shared_ptr<CircleArrayPattern> pattern) override;
    int Visit(boost::shared_ptr<ArcArrayPattern> pattern) override;
    int Visit(boost::shared_ptr<LineArrayPattern> pattern) override;
    int Visit(boost::shared_ptr<DoubleDPattern> pattern) override;
    int Visit(boost::shared_ptr<SingleDPattern> pattern) override;
    int Visit(boost::shared_ptr<RoundCornerPattern> pattern) override;
    int Visit(boost::shared_ptr<RectPattern> pattern) override;
    int Visit(boost::shared_ptr<CirclePattern> pattern) override;
    int Visit(boost::shared_ptr<EllipsePattern> pattern) override;
    int Visit(boost::shared_ptr<PolygonPattern> pattern) override;
    int Visit(boost::shared_ptr<ArcPattern> pattern) override;
    int Visit(boost::shared_ptr<LinePattern> pattern) override;

    // The values of columns 2 to 9, 10 and 11 of one pattern row.
    struct Row {
        std::array<double, 8> reals{};
        int int1 = 0;
        int int2 = 0;
    };
    // The insert statement of a pattern row. A value that is not finite raises a DBException
    // naming the pattern id and the column.
    static std::string PatternStatement(int64_t id, int type, Row const& row);

private:
    // Formats and runs the row, then the relations, then clears the modified flag.
    int SavePattern(IPattern& pattern, Row const& row);
    void SavePatRelation(IPattern const& pattern);

    boost::shared_ptr<DBConnect> m_connection;
};

} // namespace Quorvant
