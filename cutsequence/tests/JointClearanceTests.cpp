// Joints kept off the outlines of the part instances beside, read through a grid of the
// outlines' boxes: a box far larger than the grid's cells (a wide plate beside a row of small
// squares) is read by every gap as well.
#include "cutsequence/JointClearance.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The distance from the point to the rectangle's sides.
double ToSides(const Rect2D& r, const Point2D& p)
{
    const double dx = std::max({r.GetXMin() - p.X(), 0.0, p.X() - r.GetXMax()});
    const double dy = std::max({r.GetYMin() - p.Y(), 0.0, p.Y() - r.GetYMax()});
    if (dx > 0 || dy > 0)
        return std::hypot(dx, dy);
    return std::min({p.X() - r.GetXMin(), r.GetXMax() - p.X(), p.Y() - r.GetYMin(), r.GetYMax() - p.Y()});
}

} // namespace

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
        std::vector<Rect2D> boxes{Rect2D(0, 2000, 0, 2000)};
        sheet.Layout().Place(SheetFixture::RectanglePart(2000, 2000, joints), Point2D(0, 0));
        const PartPtr square = SheetFixture::RectanglePart(10, 10, joints);
        for (int k = 0; k < 160; ++k) {
            const Point2D at(5 + 12 * k, 2000 + gap(rng));
            sheet.Layout().Place(square, at);
            boxes.emplace_back(at.X(), at.X() + 10, at.Y(), at.Y() + 10);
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
                EXPECT_LT(ToSides(boxes[i], at), 1e-6) << "on its own outline";
                for (size_t j = 0; j < boxes.size(); ++j) {
                    if (j != i) {
                        EXPECT_GT(ToSides(boxes[j], at), kerf)
                            << "the joint of copy " << i << " at " << at.X() << " " << at.Y() << " by copy " << j;
                    }
                }
            }
        }
        EXPECT_GT(read, boxes.size());
    }
}
