#pragma once
// The strip-packing instances of the nesting benchmark in the plain text form that
// scripts/bench-nesting writes from their published JSON (so that neither side needs a JSON
// reader): a line "name strip_height", then one line per item
// "demand k angle_1 .. angle_k n x_1 y_1 .. x_n y_n" (the polygon not closed).
// Shared by the benchmark and the peer's runner (bench/nest2d_peer.cpp), which is built apart.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct NestStripItem {
    int demand = 1;
    std::vector<double> angles;
    std::vector<std::pair<double, double>> points;
};

struct NestStripInstance {
    std::string name;
    double height = 0.0;
    std::vector<NestStripItem> items;

    double Area() const
    {
        double total = 0.0;
        for (const NestStripItem& it : items) {
            double a = 0.0;
            for (size_t i = 0; i < it.points.size(); ++i) {
                const auto& p = it.points[i];
                const auto& q = it.points[(i + 1) % it.points.size()];
                a += p.first * q.second - q.first * p.second;
            }
            total += (a < 0 ? -a : a) / 2.0 * it.demand;
        }
        return total;
    }
    // An ample strip length: every copy's box side by side.
    double AmpleLength() const
    {
        double length = 0.0;
        for (const NestStripItem& it : items) {
            double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
            for (const auto& p : it.points) {
                x0 = std::min(x0, p.first);
                x1 = std::max(x1, p.first);
                y0 = std::min(y0, p.second);
                y1 = std::max(y1, p.second);
            }
            length += std::max(x1 - x0, y1 - y0) * it.demand;
        }
        return length;
    }
};

inline bool ReadNestStripInstance(const std::string& path, NestStripInstance& out)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    if (!std::getline(in, line))
        return false;
    std::istringstream head(line);
    if (!(head >> out.name >> out.height))
        return false;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        NestStripItem it;
        int k = 0, n = 0;
        if (!(s >> it.demand >> k))
            continue;
        it.angles.resize(static_cast<size_t>(k));
        for (double& a : it.angles)
            s >> a;
        s >> n;
        it.points.resize(static_cast<size_t>(n));
        for (auto& p : it.points)
            s >> p.first >> p.second;
        if (!s)
            return false;
        out.items.push_back(it);
    }
    return !out.items.empty();
}
