#pragma once
// Test and benchmark input: what a shop nests - kinds of plates, brackets, disks and frames
// with cutouts in turn, of growing sizes, each kind in the same number of copies.
#include "nesting/NestProblem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Quorvant::Testing {

// A plate of w x h from the origin.
inline NestPart NestShopRect(const std::string& name, double w, double h, int quantity)
{
    NestPart p;
    p.name = name;
    p.outer = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    p.quantity = quantity;
    return p;
}

inline NestRing NestShopDisk(double r, int n, double cx = 0, double cy = 0)
{
    NestRing ring;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * 3.14159265358979323846 * k / n;
        ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return ring;
}

struct NestShopMix {
    double sizeStep = 7;    // the size grows by this much from one kind to the next
    int sizes = 9;          // ... for this many kinds, then starts again from 30
    int diskVertices = 32;
    double frameWidth = 2;  // the frame's width over its height (2 units of size high)
};

inline std::vector<NestPart> NestShopParts(int kinds, int each, const NestShopMix& mix = {})
{
    std::vector<NestPart> parts;
    for (int k = 0; k < kinds; ++k) {
        NestPart p;
        p.name = "part" + std::to_string(k);
        const double s = 30 + mix.sizeStep * (k % mix.sizes);
        const double w = s * mix.frameWidth;
        switch (k % 4) {
        case 0: p.outer = {{0, 0}, {s * 1.6, 0}, {s * 1.6, s}, {0, s}}; break;
        case 1: p.outer = {{0, 0}, {s, 0}, {s, s * 0.3}, {s * 0.3, s * 0.3}, {s * 0.3, s * 1.2}, {0, s * 1.2}}; break;
        case 2: p.outer = NestShopDisk(s / 2, mix.diskVertices); break;
        default:
            p.outer = {{0, 0}, {w, 0}, {w, s * 2}, {0, s * 2}};
            p.holes = {{{s * 0.3, s * 0.3}, {s * 0.3, s * 1.7}, {w - s * 0.3, s * 1.7}, {w - s * 0.3, s * 0.3}}};
            break;
        }
        p.quantity = each;
        parts.push_back(p);
    }
    return parts;
}

// A 3000 x 1500 remnant: the sheet less its upper right 1600 x 800.
inline NestSheet NestShopRemnant(int stock)
{
    NestSheet remnant;
    remnant.name = "remnant";
    remnant.outline = {{0, 0}, {3000, 0}, {3000, 700}, {1400, 700}, {1400, 1500}, {0, 1500}};
    remnant.stock = stock;
    return remnant;
}

// Rectangles cut from a rectangle of width x height by seeded guillotine cuts (the largest
// piece cut across its longer side, at a quarter to three quarters, on a tenth of a unit): they
// fill the rectangle exactly, so a strip of that height holds them in a length of `width`.
inline std::vector<NestPart> NestGuillotinePieces(std::uint64_t seed, double width, double height, int pieces)
{
    struct Cell {
        double w, h;
    };
    std::mt19937_64 rng(seed);
    std::vector<Cell> cells{{width, height}};
    while (static_cast<int>(cells.size()) < pieces) {
        std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.w * a.h > b.w * b.h; });
        const Cell c = cells.front();
        cells.erase(cells.begin());
        const double t = 0.25 + 0.5 * std::uniform_real_distribution<double>(0, 1)(rng);
        if (c.w >= c.h) {
            const double a = std::round(c.w * t * 10) / 10;
            cells.push_back({a, c.h});
            cells.push_back({c.w - a, c.h});
        } else {
            const double a = std::round(c.h * t * 10) / 10;
            cells.push_back({c.w, a});
            cells.push_back({c.w, c.h - a});
        }
    }
    std::vector<NestPart> parts;
    for (size_t i = 0; i < cells.size(); ++i)
        parts.push_back(NestShopRect("piece " + std::to_string(i + 1), cells[i].w, cells[i].h, 1));
    return parts;
}

// A rectangular sheet of width x height from the origin.
inline NestSheet NestRectSheet(const std::string& name, double width, double height, int stock)
{
    NestSheet sheet;
    sheet.name = name;
    sheet.width = width;
    sheet.height = height;
    sheet.stock = stock;
    return sheet;
}

} // namespace Quorvant::Testing
