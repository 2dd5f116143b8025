// The peer of the nesting benchmark: libnest2d (its NFP placer, first-fit selection, the
// instance's turns, its default fitting function) on the same strip instances. It packs bins,
// not strips: the bin is the strip's height by a length grown from twice the copies' area over
// the height until every copy goes into one bin, then bisected down to the shortest that still
// takes them, until the time budget is spent; the used length is the
// x extent of the copies in the best layout found. Built and run by scripts/bench-nesting, not
// by the project's build (it needs libnest2d-dev, libpolyclipping-dev and libnlopt-cxx-dev).
//   nest2d_peer <instance.txt> <seconds>   prints "RESULT name seconds length density"
#include "NestStripInstance.h"

#include <libnest2d/libnest2d.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: nest2d_peer <instance.txt> <seconds>\n";
        return 2;
    }
    NestStripInstance inst;
    if (!ReadNestStripInstance(argv[1], inst)) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    const double budget = std::atof(argv[2]);
    const double scale = 1.0e6 / inst.height;
    using namespace libnest2d;
    std::vector<Item> items;
    for (const NestStripItem& it : inst.items) {
        ClipperLib::Path path;
        for (const auto& p : it.points)
            path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.first * scale)),
                              static_cast<ClipperLib::cInt>(std::llround(p.second * scale)));
        if (ClipperLib::Orientation(path)) // libnest2d wants clockwise contours, closed
            std::reverse(path.begin(), path.end());
        path.push_back(path.front());
        for (int k = 0; k < it.demand; ++k)
            items.emplace_back(path);
    }
    NestConfig<NfpPlacer, FirstFitSelection> cfg;
    cfg.placer_config.rotations.clear();
    for (double a : inst.items.front().angles)
        cfg.placer_config.rotations.emplace_back(a * Pi / 180.0);

    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    const Coord height = static_cast<Coord>(std::llround(inst.height * scale));
    double lo = inst.Area() / inst.height, hi = inst.AmpleLength();
    double best = -1.0;
    int overlapping = 0; // layouts refused for overlapping copies
    auto tryLength = [&](double length) {
        std::vector<Item> copy = items;
        const Box bin(static_cast<Coord>(std::llround(length * scale)), height);
        NestControl ctl([](unsigned) {}, [&] { return elapsed() > budget; });
        const size_t bins = nest(copy, bin, 0, cfg, ctl);
        if (bins != 1)
            return false;
        // The pile may sit anywhere in the bin (the default alignment centres it): on a strip
        // it moves to the start for free, so its own extent is the used length.
        Coord x0 = 0, x1 = 0;
        bool first = true;
        for (Item& item : copy) {
            if (item.binId() != 0)
                return false;
            const Box b = item.boundingBox();
            x0 = first ? b.minCorner().X : std::min(x0, b.minCorner().X);
            x1 = first ? b.maxCorner().X : std::max(x1, b.maxCorner().X);
            first = false;
        }
        // A layout counts only when its copies do not overlap: their union has their area.
        ClipperLib::Clipper c;
        double sum = 0.0;
        for (Item& item : copy) {
            const ClipperLib::Path& contour = item.transformedShape().Contour;
            sum += std::fabs(ClipperLib::Area(contour));
            c.AddPath(contour, ClipperLib::ptSubject, true);
        }
        ClipperLib::Paths merged;
        c.Execute(ClipperLib::ctUnion, merged, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        double area = 0.0;
        for (const ClipperLib::Path& p : merged)
            area += ClipperLib::Area(p);
        if (std::fabs(area) < sum * (1.0 - 1e-6)) {
            ++overlapping;
            return false;
        }
        const double used = double(x1 - x0) / scale;
        if (best < 0 || used < best)
            best = used;
        return true;
    };
    // The first length that takes every copy: from twice the copies' area over the height up
    // (a bin far longer than needed only costs the placer time), then the bisection.
    double length = std::min(hi, 2.0 * lo);
    while (elapsed() < budget && !tryLength(length)) {
        if (length >= hi)
            break;
        lo = length;
        length = std::min(hi, 1.5 * length);
    }
    if (best < 0) {
        std::cout << "RESULT " << inst.name << " " << budget << " none none overlapping-layouts-refused " << overlapping
                  << std::endl;
        return 0;
    }
    hi = std::min(length, best);
    while (elapsed() < budget && hi - lo > 1e-4 * hi) {
        const double mid = (lo + hi) / 2;
        if (tryLength(mid))
            hi = std::min(mid, best);
        else if (elapsed() < budget)
            lo = mid;
    }
    std::cout << "RESULT " << inst.name << " " << budget << " " << best << " " << 100.0 * inst.Area() / (inst.height * best)
              << " overlapping-layouts-refused " << overlapping << std::endl;
    return 0;
}
