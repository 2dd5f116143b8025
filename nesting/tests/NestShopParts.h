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

// Parts as arcs become once they are polygons, of `minVertices` to `maxVertices` vertices and
// 60 to 300 in size, `kinds` of them drawn from the seed and `copies` copies in all (as even
// as they divide): in turn a plate with round corners and a round notch in one side, a blob
// (a circle waved thrice and seven times over) and a ring (a disk with a round hole).
inline std::vector<NestPart> NestDetailedParts(std::uint64_t seed, int kinds, int copies, int minVertices = 150,
                                               int maxVertices = 1000)
{
    constexpr double pi = 3.14159265358979323846;
    std::mt19937_64 rng(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    std::vector<NestPart> parts;
    for (int k = 0; k < kinds; ++k) {
        NestPart p;
        p.name = "detailed" + std::to_string(k);
        const int n = static_cast<int>(uniform(minVertices, maxVertices + 1));
        const double size = uniform(60, 300);
        switch (k % 3) {
        case 0: {
            const double w = size, h = size * uniform(0.4, 0.9), r = h * 0.15, notch = h * 0.25;
            const int notchPoints = std::max(3, n / 5), arc = std::max(2, (n - notchPoints) / 4);
            auto corner = [&](double cx, double cy, double from) {
                for (int i = 0; i < arc; ++i) {
                    const double a = from + pi / 2 * i / (arc - 1);
                    p.outer.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
                }
            };
            corner(w - r, r, -pi / 2);
            corner(w - r, h - r, 0);
            // The notch: a half circle into the top side, from right to left.
            for (int i = 0; i < notchPoints; ++i) {
                const double a = pi * i / (notchPoints - 1);
                p.outer.push_back({w / 2 + notch * std::cos(a), h - notch * std::sin(a)});
            }
            corner(r, h - r, pi / 2);
            corner(r, r, pi);
            break;
        }
        case 1: {
            const double f1 = uniform(0, 2 * pi), f2 = uniform(0, 2 * pi);
            for (int i = 0; i < n; ++i) {
                const double a = 2 * pi * i / n;
                const double radius = size / 2 * (1 + 0.2 * std::sin(3 * a + f1) + 0.08 * std::sin(7 * a + f2)) / 1.28;
                p.outer.push_back({radius * std::cos(a), radius * std::sin(a)});
            }
            break;
        }
        default:
            p.outer = NestShopDisk(size / 2, std::max(8, n * 4 / 5));
            p.holes = {NestShopDisk(size * uniform(0.15, 0.35), std::max(8, n / 5))};
            std::reverse(p.holes[0].begin(), p.holes[0].end());
            break;
        }
        p.quantity = copies / kinds + (k < copies % kinds ? 1 : 0);
        parts.push_back(p);
    }
    return parts;
}

// A mix of 13 kinds (119 copies) whose parts go into one another's cutouts, sizes drawn from
// the seed: plates with one large cutout, with four cutouts, with an array of round holes,
// frames, rings, L and notched outlines, small squares and plates of just the size of the
// cutouts and less, and plates with arrays of holes too small for any part.
inline std::vector<NestPart> NestCutoutMix(std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    auto uniform = [&](double a, double b) { return std::round(std::uniform_real_distribution<double>(a, b)(rng)); };
    auto rect = [](double x0, double y0, double x1, double y1) { return NestRing{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}; };
    std::vector<NestPart> parts;
    const double cut = uniform(80, 120); // the side of the four cutouts and of the squares that fill them
    {
        const double w = uniform(350, 450), h = uniform(250, 320);
        NestPart p = NestShopRect("plate with a large cutout", w, h, 8);
        p.holes = {rect(40, 40, w - 40, h - 40)};
        parts.push_back(p);
    }
    {
        const double side = 2 * cut + 3 * 30;
        NestPart p = NestShopRect("plate with four cutouts", side, side, 8);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                p.holes.push_back(rect(30 + i * (cut + 30), 30 + j * (cut + 30), 30 + i * (cut + 30) + cut, 30 + j * (cut + 30) + cut));
        parts.push_back(p);
    }
    // A square plate with n x n round holes of radius r evenly apart.
    auto holeArray = [](const std::string& name, double side, int n, double r, int quantity) {
        NestPart p = NestShopRect(name, side, side, quantity);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                NestRing hole = NestShopDisk(r, 16, side * (i + 1) / (n + 1), side * (j + 1) / (n + 1));
                std::reverse(hole.begin(), hole.end());
                p.holes.push_back(hole);
            }
        return p;
    };
    {
        const double side = uniform(180, 240), r = uniform(6, 12);
        parts.push_back(holeArray("plate with an array of holes", side, 5, r, 8));
    }
    {
        const double a = uniform(250, 320), arm = uniform(80, 110);
        NestPart p;
        p.name = "L outline";
        p.outer = {{0, 0}, {a, 0}, {a, arm}, {arm, arm}, {arm, a}, {0, a}};
        p.quantity = 10;
        parts.push_back(p);
    }
    {
        const double w = uniform(180, 240), h = uniform(120, 160), n = uniform(40, 60);
        NestPart p;
        p.name = "notched outline";
        p.outer = {{0, 0}, {w, 0}, {w, h}, {w / 2 + n / 2, h}, {w / 2 + n / 2, h - n}, {w / 2 - n / 2, h - n}, {w / 2 - n / 2, h}, {0, h}};
        p.quantity = 10;
        parts.push_back(p);
    }
    {
        const double w = uniform(260, 320), h = uniform(160, 200);
        NestPart p = NestShopRect("frame", w, h, 6);
        p.holes = {rect(25, 25, w - 25, h - 25)};
        parts.push_back(p);
    }
    {
        NestPart p = NestShopRect("disk plate", 0, 0, 6);
        p.outer = NestShopDisk(uniform(90, 120), 48, 0, 0);
        NestRing hole = NestShopDisk(uniform(40, 60), 32, 0, 0);
        std::reverse(hole.begin(), hole.end());
        p.holes = {hole};
        parts.push_back(p);
    }
    parts.push_back(NestShopRect("square of the cutouts", cut, cut, 12));
    parts.push_back(NestShopRect("square", cut / 2, cut / 2, 16));
    parts.push_back(NestShopRect("small square", uniform(20, 35), uniform(20, 35), 12));
    parts.push_back(NestShopRect("strip", uniform(150, 250), uniform(20, 30), 8));
    parts.push_back(NestShopRect("plate", uniform(100, 150), uniform(60, 90), 8));
    {
        // Holes narrower than a part distance of 5: gone from the copies grown at that distance,
        // there at distance 0.
        const double side = uniform(150, 200), r = std::uniform_real_distribution<double>(1.5, 2.4)(rng);
        parts.push_back(holeArray("plate with an array of small holes", side, 8, r, 7));
    }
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
