// Joints kept off the outlines of the part instances beside, read through a grid of the
// outlines' boxes: a box far larger than the grid's cells (a wide plate beside a row of small
// squares) is read by every gap as well.
#include "cutsequence/JointClearance.h"

#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutsequence/MicroJointCutter.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// A placed copy of a rectangle part: its box on the sheet.
struct Placed {
    double x0, y0, x1, y1;

    // The distance from p to the rectangle's contour.
    double ContourDistance(const Point2D& p) const
    {
        const double dx = std::max({x0 - p.X(), 0.0, p.X() - x1}), dy = std::max({y0 - p.Y(), 0.0, p.Y() - y1});
        if (dx > 0 || dy > 0)
            return std::hypot(dx, dy);
        return std::min({p.X() - x0, x1 - p.X(), p.Y() - y0, y1 - p.Y()});
    }
};

} // namespace

// Seeded sheets of rectangle parts with micro-joints, each part's copies in a row a random gap
// apart (mostly less than a kerf, so the joints on their facing sides hold nothing), the rows
// 1 to 4 apart (some within a kerf), a long strip without joints under the first row, and a ringed copy in a
// 3 x 3 block a kerf apart. Every copy of a row has its top or bottom free, so each joint of
// the rows has a clear place on every copy sharing it. Checked against every other copy's
// contour by hand: each joint's gap (ends, middle, quarters) is more than a kerf off the others
// on every copy, or (common cutting) runs along another's side within the kerf, parallel, on
// one of the copies (the common cut leaves it uncut there), or belongs to the block, where no
// place is clear on the ringed copy and every joint stays.
TEST(JointClearance, EveryJointWithAClearPlaceEndsThereOnEveryCopy)
{
    for (bool commonCut : {false, true}) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(::testing::Message() << (commonCut ? "common cut" : "separate cuts") << ", seed " << seed);
            std::mt19937_64 rng(20261221 + seed);
            auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
            SequenceSheet sheet(SequenceSheet::DefaultSeed + seed);
            CutSetup setup;
            setup.leadIn = setup.leadOut = false;
            setup.microJoints = true;
            std::vector<Placed> placed;
            std::vector<bool> inBlock;
            auto place = [&](double w, double h, const Point2D& at, bool block) {
                sheet.Layout().Place(SheetFixture::RectanglePart(w, h, setup), at);
                placed.push_back({at.X(), at.Y(), at.X() + w, at.Y() + h});
                inBlock.push_back(block);
            };
            // The strip: one copy, 0.1 under the first row.
            place(1500, 10, Point2D(0, 0), false);
            double y = 10.1;
            for (int row = 0; row < 8; ++row) {
                const double w = uniform(20, 60), h = uniform(12, 30);
                double x = uniform(0, 5);
                const PartPtr part = SheetFixture::RectanglePart(w, h, setup);
                for (int k = 0, count = 5 + static_cast<int>(rng() % 20); k < count; ++k) {
                    sheet.Layout().Place(part, Point2D(x, y));
                    placed.push_back({x, y, x + w, y + h});
                    inBlock.push_back(false);
                    x += w + (rng() % 3 == 0 ? uniform(0.25, 2) : uniform(0.05, 0.2));
                }
                y += h + (row % 2 ? uniform(0.1, 0.2) : uniform(1, 4));
            }
            const PartPtr blockPart = SheetFixture::RectanglePart(30, 20, setup);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) {
                    const Point2D at(1600 + c * 30.2, 20 + r * 20.2);
                    sheet.Layout().Place(blockPart, at);
                    placed.push_back({at.X(), at.Y(), at.X() + 30, at.Y() + 20});
                    inBlock.push_back(true);
                }
            sheet.RebuildInstances();
            const PartInstanceListPtr insts = sheet.Instances();
            ASSERT_EQ(insts->size(), placed.size());

            const int moved = JointClearance::KeepJointsOffNeighbours(insts, commonCut);
            if (!commonCut) {
                EXPECT_GT(moved, 0);
            }

            // Each joint's gap on each copy: how near the others come, and whether one runs
            // along it; a joint is one of the CAM data set all copies of its part share.
            struct Seen {
                size_t copy;
                const MicroJoint* joint;
                Point2D from;
                double nearest;
            };
            std::vector<Seen> seen;
            std::set<const MicroJoint*> alongOnACopy;
            const double reach = kKerf;
            for (size_t i = 0; i < insts->size(); ++i) {
                const LoopInstancePtr loop = SequenceSheet::LoopOf(insts->at(i), 0);
                const PatternLoopMicroJointPtr set = loop->GetCacheData()->GetLoopMicroJoint();
                if (!set || !set->GetMicroJointList())
                    continue; // the strip: the joint rule gives it none
                for (const MicroJointPtr& joint : *set->GetMicroJointList()) {
                    Point2D a, b;
                    ASSERT_TRUE(MicroJointCutter::GetGapEnds(joint, loop, a, b));
                    double nearest = 1e9;
                    bool alongSide = false;
                    for (size_t j = 0; j < placed.size(); ++j) {
                        if (j == i)
                            continue;
                        double lo = 1e9, hi = 0;
                        for (int q = 0; q <= 4; ++q) {
                            const double d = placed[j].ContourDistance(a + (b - a) * (q / 4.0));
                            lo = std::min(lo, d);
                            hi = std::max(hi, d);
                        }
                        nearest = std::min(nearest, lo);
                        alongSide = alongSide || (hi < reach + 0.01 && hi - lo < 0.01);
                    }
                    if (alongSide)
                        alongOnACopy.insert(joint.get());
                    if (!inBlock[i])
                        seen.push_back({i, joint.get(), a, nearest});
                }
            }
            size_t checked = 0;
            for (const Seen& gap : seen)
                if (!commonCut || !alongOnACopy.count(gap.joint)) {
                    ++checked;
                    EXPECT_GT(gap.nearest, reach) << "copy " << gap.copy << ", the gap from " << gap.from.X() << " "
                                                  << gap.from.Y();
                }
            EXPECT_GT(checked, 0u);
        }
    }
}

TEST(JointClearance, JointsBesideAWidePlateAndSmallSquaresKeepAKerfOffThem)
{
    const double kerf = 0.2;
    CutSetup joints;
    joints.kerf = kerf;
    joints.microJoints = true;
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> gap(0.05, 0.6);
        SequenceSheet sheet;
        std::vector<Placed> boxes{{0, 0, 2000, 2000}};
        sheet.Layout().Place(SheetFixture::RectanglePart(2000, 2000, joints), Point2D(0, 0));
        const PartPtr square = SheetFixture::RectanglePart(10, 10, joints);
        for (int k = 0; k < 160; ++k) {
            const Point2D at(5 + 12 * k, 2000 + gap(rng));
            sheet.Layout().Place(square, at);
            boxes.push_back({at.X(), at.Y(), at.X() + 10, at.Y() + 10});
        }
        sheet.RebuildInstances();
        const PartInstanceListPtr instances = sheet.Instances();
        ASSERT_EQ(instances->size(), boxes.size());
        EXPECT_GT(JointClearance::KeepJointsOffNeighbours(instances, false), 0);
        size_t read = 0;
        for (size_t i = 0; i < instances->size(); ++i) {
            const LoopInstancePtr outer = LoopInstManager::GetOuterLoopInst(instances->at(i));
            ASSERT_TRUE(outer);
            for (const auto& [joint, at] : outer->GetAllMJPtPair()) {
                ASSERT_TRUE(joint);
                ++read;
                EXPECT_LT(boxes[i].ContourDistance(at), 1e-6) << "on its own outline";
                for (size_t j = 0; j < boxes.size(); ++j) {
                    if (j != i) {
                        EXPECT_GT(boxes[j].ContourDistance(at), kerf)
                            << "the joint of copy " << i << " at " << at.X() << " " << at.Y() << " by copy " << j;
                    }
                }
            }
        }
        EXPECT_GT(read, boxes.size());
    }
}
