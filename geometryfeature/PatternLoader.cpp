/*
 * Turns stored rows into pattern objects and then links them. Each pattern row goes through
 * BuildPattern, which reads columns through a StoredRow, picks a constructor by type code and
 * hands back either a pattern or a reason for the warning. Relations are read in a second pass,
 * because they name patterns by id and a target may come in a later row than its holder. Caches
 * are refreshed only once the relations are attached, and the list's modified flag is cleared
 * last.
 */
#include "geometryfeature/PatternLoader.h"

#include "basedata/LogMgr.h"
#include "geometryfeature/ArcArrayPattern.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/DoubleDPattern.h"
#include "geometryfeature/EllipsePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/OBroundPattern.h"
#include "geometryfeature/RadSlotPattern.h"
#include "geometryfeature/RectPattern.h"
#include "geometryfeature/RoundCornerPattern.h"
#include "geometryfeature/StoredRow.h"
#include "geometryfeature/SingleDPattern.h"
#include "geometryfeature/TrianglePattern.h"
#include "utility/NumberText.h"

#include <array>
#include <cinttypes>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Quorvant {

namespace {

// The highest column BuildPattern reads is 11 (the grid array's column count), so twelve columns
// cover every index it uses. Rows with more columns are accepted and the extra ones are not read.
constexpr size_t kPatternColumns = 12;
// Columns 1 to 3 are read as holder, target and kind; column 0 is not read.
constexpr size_t kRelationColumns = 4;

void Warn(std::string const& content)
{
    LogMgr::WriteWarning(PatternLoader::LogTaskName, content);
}

// The shapes stored as base point, base vector and ratio (columns 4 to 6).
template <class Shape>
IPatternPtr WithRatio(StoredRow& row, int64_t id, Point2D const& p)
{
    // The vector takes columns 4 and 5, so the ratio is at 6. Reading into locals fixes the order
    // of the reads, which C++ leaves open for the arguments of one call.
    Vector2D const v = row.Vector(4);
    double const ratio = row.Real(6);
    return IPatternPtr(new Shape(id, p, v, ratio));
}

// The kinds stored as base point and n values from column 4 on, in constructor order.
template <class Shape, size_t n>
IPatternPtr WithReals(StoredRow& row, int64_t id, Point2D const& p)
{
    std::array<double, n> v{};
    for (size_t i = 0; i < n; ++i)
        v[i] = row.Real(4 + i);
    // Unpacks the array into n separate constructor arguments: with n = 3, columns 4, 5 and 6
    // follow id and p. So n must equal the number of values the shape's constructor takes after
    // the point.
    return std::apply([&](auto... values) { return IPatternPtr(new Shape(id, p, values...)); }, v);
}

// The pattern of one row, built with the id constructor of its kind; empty with the reason
// in reason when the row cannot be used.
IPatternPtr BuildPattern(DBFieldList const& fields, std::string& reason)
{
    StoredRow row(fields);
    int64_t const id = row.Int(0);
    int64_t const type = row.Int(1);
    // The id and type are checked before the switch, since a type that could not be read must not
    // choose a constructor.
    if (!row.Error().empty()) {
        reason = row.Error();
        return IPatternPtr();
    }
    Point2D const p = row.Point(2);
    IPatternPtr pattern;
    switch (type) {
    case PATTERN_LINE:
        pattern.reset(new LinePattern(id, p, row.Vector(4)));
        break;
    case PATTERN_RECT:
        pattern = WithRatio<RectPattern>(row, id, p);
        break;
    case PATTERN_TRIANGLE:
        pattern = WithRatio<TrianglePattern>(row, id, p);
        break;
    case PATTERN_OBROUND:
        pattern = WithRatio<OBroundPattern>(row, id, p);
        break;
    case PATTERN_ELLIPSE: {
        Vector2D const v = row.Vector(4);
        double const ratio = row.Real(6);
        // Counts are stored from column 10 on, apart from the real values that start at column 4.
        int const segments = row.Count(10, PatternLoader::MaxSegmentCount);
        pattern.reset(new EllipsePattern(id, p, v, ratio, segments));
        break;
    }
    case PATTERN_ARC:
        pattern = WithReals<ArcPattern, 3>(row, id, p);
        break;
    case PATTERN_CIRCLE:
        pattern = WithReals<CirclePattern, 1>(row, id, p);
        break;
    case PATTERN_DOUBLED:
        // Column 5 is the distance from the centre to each flat, not the width.
        pattern = WithReals<DoubleDPattern, 3>(row, id, p);
        break;
    case PATTERN_SINGLED:
        pattern = WithReals<SingleDPattern, 3>(row, id, p);
        break;
    case PATTERN_RCRECT:
        pattern = WithReals<RoundCornerPattern, 4>(row, id, p);
        break;
    case PATTERN_RADSLOT:
        pattern = WithReals<RadSlotPattern, 4>(row, id, p);
        break;
    case PATTERN_LINEARRAY: {
        double const spacing = row.Real(4);
        double const angle = row.Real(5);
        int const n = row.Count(10, PatternLoader::MaxArrayInstances);
        pattern.reset(new LineArrayPattern(id, p, spacing, angle, n));
        break;
    }
    case PATTERN_ARCARRAY: {
        double const r = row.Real(4);
        double const start = row.Real(5);
        double const step = row.Real(6);
        int const n = row.Count(10, PatternLoader::MaxArrayInstances);
        pattern.reset(new ArcArrayPattern(id, p, r, start, step, n));
        break;
    }
    case PATTERN_CIRCLEARRAY: {
        double const r = row.Real(4);
        double const start = row.Real(5);
        int const n = row.Count(10, PatternLoader::MaxArrayInstances);
        pattern.reset(new CircleArrayPattern(id, p, r, start, n));
        break;
    }
    case PATTERN_GRIDARRAY: {
        double const rowSpace = row.Real(4);
        double const columnSpace = row.Real(5);
        int const rows = row.Count(10, PatternLoader::MaxArrayInstances);
        int const columns = row.Count(11, PatternLoader::MaxArrayInstances);
        // Each count can pass its own limit while their product exceeds it, so the total number of
        // instances is limited separately.
        row.LimitProduct(rows, columns, PatternLoader::MaxArrayInstances, 11);
        // The constructor takes spacing and count in pairs, rows first, so columns 4 and 10 are
        // followed by 5 and 11.
        pattern.reset(new GridArrayPattern(id, p, rowSpace, rows, columnSpace, columns));
        break;
    }
    default:
        reason = "unknown type code " + std::to_string(type);
        return IPatternPtr();
    }
    // Catches what went wrong in the columns read inside the switch. The pattern has already been
    // constructed by then and is simply released with its pointer.
    if (!row.Error().empty()) {
        reason = row.Error();
        return IPatternPtr();
    }
    // The cast gives null for kinds that are not arrays, so only arrays are tested. Finite columns
    // are not enough for them: a spacing of 1e308 taken twice already passes the largest double,
    // about 1.8e308.
    auto array = boost::dynamic_pointer_cast<ArrayPatternBase>(pattern);
    if (array && !array->HasFiniteExtent()) {
        reason = "its values place instances past the finite numbers";
        return IPatternPtr();
    }
    return pattern;
}

std::string RowName(char const* table, int64_t rowNumber)
{
    // PRId64 supplies the right format for int64_t on each platform, where the underlying type
    // differs.
    return NumberText::Format("%s row %" PRId64, table, rowNumber);
}

// Whether following every relation of kind 100 from start reaches holder.
bool ReachesByControl(IPatternPtr const& start, IPattern const* holder)
{
    // Depth-first walk with its own stack. The seen set makes it end even on a cycle and visits a
    // shared control pattern once; empty targets are dropped. Because start itself is compared
    // too, a pattern named as its own control is caught. If A is already controlled by B, a row
    // giving B the control A starts at A, pushes B, and finds the holder.
    std::vector<IPatternPtr> pending{start};
    std::unordered_set<IPattern const*> seen;
    while (!pending.empty()) {
        IPatternPtr p = pending.back();
        pending.pop_back();
        if (!p || !seen.insert(p.get()).second)
            continue;
        if (p.get() == holder)
            return true;
        PatternRelationListPtr controls = p->GetRelationByType(PAT_RELATION_ARRAY_TO_CONTROL);
        for (int i = 0; i < controls->GetCount(); ++i)
            pending.push_back(controls->GetPatRelationByIndex(i)->GetTargetPat());
    }
    return false;
}

} // namespace

void PatternLoader::LoadPatternList(boost::shared_ptr<DBConnect> const& conn, PatternListPtr const& list)
{
    int const handle = conn->ExecuteQuery("select * from geometry_patternData;");
    // Counts skipped rows as well, so a warning gives the row's place in the query result,
    // starting at 1.
    int64_t rowNumber = 0;
    while (boost::shared_ptr<DBRecord> record = conn->GetNextRecord(handle)) {
        ++rowNumber;
        DBFieldList const& fields = *record->GetDBFieldList();
        std::string reason;
        IPatternPtr pattern;
        // Must come before BuildPattern, which reads columns by fixed index.
        if (fields.size() < kPatternColumns)
            reason = "holds " + std::to_string(fields.size()) + " columns, not " + std::to_string(kPatternColumns);
        else
            pattern = BuildPattern(fields, reason);
        if (!pattern) {
            Warn(RowName("geometry_patternData", rowNumber) + " skipped: " + reason + ".");
            continue;
        }
        pattern->SetModified(0);
        list->push_back(pattern);
    }
    LoadPatRelation(conn, list);
    list->UpdateCache();
    list->SetModified(0);
}

void PatternLoader::LoadPatRelation(boost::shared_ptr<DBConnect> const& conn, PatternListPtr const& list)
{
    // The first pattern of every id, as a lookup by id finds it.
    std::unordered_map<int64_t, IPatternPtr> byId;
    // Patterns that were in the list before this load are entered too. emplace leaves an existing
    // key alone, so if two patterns have id 7, relations attach to the earlier one.
    byId.reserve(list->size());
    for (IPatternPtr const& p : *list)
        byId.emplace(p->GetID(), p);
    auto find = [&byId](int64_t id) {
        auto it = byId.find(id);
        return it == byId.end() ? IPatternPtr() : it->second;
    };

    int const handle = conn->ExecuteQuery("select * from geometry_patrelation;");
    int64_t rowNumber = 0;
    while (boost::shared_ptr<DBRecord> record = conn->GetNextRecord(handle)) {
        ++rowNumber;
        DBFieldList const& fields = *record->GetDBFieldList();
        std::string reason;
        if (fields.size() < kRelationColumns) {
            reason = "holds " + std::to_string(fields.size()) + " columns, not " + std::to_string(kRelationColumns);
        } else {
            StoredRow row(fields);
            int64_t const holderId = row.Int(1);
            int64_t const targetId = row.Int(2);
            int64_t const type = row.Int(3);
            // The tests run in order and the first failure gives the reason. Later ones depend on
            // earlier ones: holder and target are assigned inside the conditions and are non-null
            // by the time ReachesByControl uses them. That search sees only relations attached so
            // far, so of several rows forming a cycle, the one that would close it is skipped and
            // the earlier ones stay.
            IPatternPtr holder, target;
            if (!row.Error().empty())
                reason = row.Error();
            else if (!(holder = find(holderId)))
                reason = NumberText::Format("the holder %" PRId64 " is not a loaded pattern", holderId);
            else if (!(target = find(targetId)))
                reason = NumberText::Format("the target %" PRId64 " is not a loaded pattern", targetId);
            else if (type != PAT_RELATION_ARRAY_TO_CONTROL && type != PAT_RELATION_CONTROL_TO_ARRAY)
                reason = "unknown relation kind " + std::to_string(type);
            else if (type == PAT_RELATION_ARRAY_TO_CONTROL && ReachesByControl(target, holder.get()))
                reason = NumberText::Format("pattern %" PRId64 " would repeat itself", holderId);
            if (reason.empty()) {
                // The cast is sound because only the two known kinds get this far with an empty
                // reason.
                holder->AddPatRelation(PatternRelationPtr(
                    new PatternRelation(holder->GetID(), target, static_cast<tagPatRelationType>(type))));
                continue;
            }
        }
        Warn(RowName("geometry_patrelation", rowNumber) + " skipped: " + reason + ".");
    }
}

} // namespace Quorvant
