// Grid recognition of ArrayPatternBuilder: upright columns of evenly spaced patterns repeated
// at an even spacing along +x.
#include "geometryfeature/ArrayPatternBuilder.h"

#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace Quorvant {

PatternListPtr ArrayPatternBuilder::ProcessGridArrayPat(PatProcessNodeListPtr const& nodes, SeedSearch search)
{
    PatternListPtr grids = boost::make_shared<PatternList>();
    PatProcessNodeList const& list = *nodes;
    size_t const n = list.size();
    // The nodes' base points and flags side by side, read here rather than through the nodes
    // (a node apiece, anywhere in memory, for every pair the search looks at); the flags are
    // read again from the nodes once a grid has taken some.
    std::vector<Point2D> base;
    std::vector<char> taken(n);
    base.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        base.push_back(list[k]->base);
        taken[k] = list[k]->processed != 0;
    }
    // The least x from each place on, and the greatest y: where every later j lies more than
    // 2e-4 of the greatest rise to the right of i, none passes the upright test below (each
    // step rounds in the same direction), and the search of i stops. The plain scan is
    // kept for comparison (SeedSearch::Scan).
    std::vector<double> leastX(n + 1, std::numeric_limits<double>::infinity());
    double topY = -std::numeric_limits<double>::infinity();
    bool finite = true;
    for (size_t j = n; j-- > 0;) {
        leastX[j] = std::min(leastX[j + 1], base[j].X());
        topY = std::max(topY, base[j].Y());
        finite = finite && std::isfinite(base[j].X()) && std::isfinite(base[j].Y());
    }
    bool const prune = search == SeedSearch::Indexed && finite;
    for (size_t i = 0; i < n; ++i) {
        if (taken[i])
            continue;
        Point2D const bi = base[i];
        double const rise = 2e-4 * (topY - bi.Y());
        for (size_t j = i + 1; j < n; ++j) {
            if (prune && leastX[j] - bi.X() > rise)
                break;
            if (taken[j])
                continue;
            Vector2D const u(bi, base[j]);
            // Below, level with or more than 2e-4 rad off upright fails the angle test for
            // certain, without the arc tangent.
            if (u.Y() <= 0 || std::fabs(u.X()) > 2e-4 * u.Y())
                continue;
            if (std::fabs(u.Angle() - MathEx::PI / 2) > 1e-4)
                continue;
            PatArraySeedListPtr seeds = boost::make_shared<PatArraySeedList>();
            seeds->firstPattern = list[i]->pattern;
            seeds->secondPattern = list[j]->pattern;
            auto addSeed = [&](size_t from, size_t to) {
                PatArraySeedPtr seed = boost::make_shared<PatArraySeed>();
                seed->nodes = std::span<PatProcessNodePtr const>(list.data() + from, to - from);
                seeds->seeds.push_back(seed);
            };
            size_t cut = i;
            for (size_t k = j + 1; k < n; ++k) {
                if (taken[k])
                    continue;
                Vector2D const w(bi, base[k]);
                if (std::fabs(u.DotProduct(w)) <= 1e-9) {
                    addSeed(cut, k);
                    cut = k;
                }
            }
            if (cut != i)
                addSeed(cut, n);
            if (seeds->seeds.size() < 2)
                continue;
            if (GridArrayPatternPtr grid = BuildGridArrayPat(seeds)) {
                grids->push_back(grid);
                // The grid took nodes of the seeds, which run from i on.
                for (size_t k = i; k < n; ++k)
                    taken[k] = list[k]->processed != 0;
                break;
            }
        }
    }
    return grids;
}

GridArrayPatternPtr ArrayPatternBuilder::BuildGridArrayPat(PatArraySeedListPtr const& seeds)
{
    if (seeds->seeds.empty())
        return {};
    Point2D const first = seeds->firstPattern->GetBasePoint();
    Point2D const second = seeds->secondPattern->GetBasePoint();
    double const rowSpace = first.DistanceTo(second);
    double const rowAngle = Vector2D(first, second).Angle();
    PatLineDataPtr const line0 = BuildGridRowPat(seeds->seeds[0], rowSpace, rowAngle);
    if (!line0)
        return {};
    // Whether the patterns of a column lie on the places of grid column `index`: the grid's
    // columns stand upright, while the column found leans by up to the angle tolerance.
    Point2D const base = line0->lineArray->GetBasePoint();
    auto placeOf = [&](double columnSpace, int index, size_t j) {
        return Point2D(base.X() + index * columnSpace, base.Y() + static_cast<double>(j) * rowSpace);
    };
    auto onGrid = [&](PatLineData const& column, double columnSpace, int index) {
        for (size_t j = 0; j < column.nodes.size(); ++j) {
            if (!LiesOn(column.nodes[j]->base, placeOf(columnSpace, index, j)))
                return false;
        }
        return true;
    };
    GridArrayPatternPtr grid;
    for (size_t s = 1; s < seeds->seeds.size(); ++s) {
        // Once the grid stands, a column joins only with its first pattern (the seed's first)
        // on the grid's next place: a seed whose first is elsewhere is not built at all.
        std::span<PatProcessNodePtr const> const start = seeds->seeds[s]->nodes;
        if (grid && (start.empty() || !LiesOn(start[0]->base, placeOf(grid->GetColumnSpace(), grid->GetColumnCount(), 0))))
            continue;
        PatLineDataPtr const column = BuildGridRowPat(seeds->seeds[s], rowSpace, rowAngle);
        if (!column)
            continue;
        if (grid) {
            if (onGrid(*column, grid->GetColumnSpace(), grid->GetColumnCount()) &&
                grid->AddPatternLine(column->lineArray) == 1)
                column->MarkProcessed();
            continue;
        }
        if (column->lineArray->GetRepeatNum() != line0->lineArray->GetRepeatNum())
            continue;
        double const columnSpace = base.DistanceTo(column->lineArray->GetBasePoint());
        if (!onGrid(*line0, columnSpace, 0) || !onGrid(*column, columnSpace, 1))
            continue;
        grid = boost::make_shared<GridArrayPattern>();
        IPatternPtr const control = line0->lineArray->GetControlPat();
        grid->SetControlPat(control);
        control->SetBeControlPat(grid);
        grid->SetLayerName(control->GetLayerName());
        grid->SetColorIndex(control->GetColorIndex());
        grid->SetRowSpace(rowSpace);
        grid->SetColumnSpace(columnSpace);
        grid->SetBasePoint(line0->lineArray->GetBasePoint());
        grid->SetRowCount(line0->lineArray->GetRepeatNum());
        grid->SetColumnCount(2);
        line0->MarkProcessed();
        column->MarkProcessed();
    }
    return grid;
}

PatLineDataPtr ArrayPatternBuilder::BuildGridRowPat(PatArraySeedPtr const& seed, double rowSpace, double rowAngle)
{
    std::span<PatProcessNodePtr const> const nodes = seed->nodes;
    if (nodes.empty())
        return {};
    IPatternPtr const p0 = nodes[0]->pattern;
    Point2D const b0 = nodes[0]->base;
    size_t k = 1;
    for (; k < nodes.size(); ++k) {
        if (nodes[k]->processed)
            continue;
        Point2D const bk = nodes[k]->base;
        if (std::fabs(b0.DistanceTo(bk) - rowSpace) <= 1e-9 && std::fabs(Vector2D(b0, bk).Angle() - rowAngle) <= 1e-9)
            break;
    }
    if (k == nodes.size())
        return {};

    PatLineDataPtr column = boost::make_shared<PatLineData>();
    column->lineArray = boost::make_shared<LineArrayPattern>();
    LineArrayPattern& line = *column->lineArray;
    // The column only serves the search: the pattern is not told it controls it.
    line.SetControlPat(p0);
    line.SetBasePoint(b0);
    line.SetXSpace(0);
    line.SetYSpace(rowSpace);
    line.SetAngle(rowAngle);
    line.SetRepeatNum(2);
    column->nodes = {nodes[0], nodes[k]};
    for (size_t m = k + 1; m < nodes.size(); ++m)
        if (!nodes[m]->processed && LiesOn(nodes[m]->base, line.InstancePosition(line.GetRepeatNum())) &&
            line.AddPattern(nodes[m]->pattern) == 1)
            column->nodes.push_back(nodes[m]);
    return column;
}

} // namespace Quorvant
