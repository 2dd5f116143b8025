// The strips of part instances that automatic sequencing walks: the other end of a strip, the
// sweep line's reach, serpentine walks over a field of parts and the walk's completeness.
#include "cutsequence/tests/support/CutSequenceManagerProbe.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"

#include "partlayout/model/PartPlacement.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using Probe = CutSequenceManagerProbe;

// Joins the rectangles by taking the smallest minima and largest maxima. The map must not be
// empty, since the first entry is dereferenced to start from.
Rect2D RegionOf(PartInstanceRectMap const& rects)
{
    Rect2D region = rects.begin()->second.first;
    for (auto const& [id, entry] : rects) {
        Rect2D const& r = entry.first;
        region = Rect2D(std::min(region.GetXMin(), r.GetXMin()), std::max(region.GetXMax(), r.GetXMax()),
                        std::min(region.GetYMin(), r.GetYMin()), std::max(region.GetYMax(), r.GetYMax()));
    }
    return region;
}

// The walk of the level procedure: strips until none is left, each from its first part on,
// the part handled last as the previous part; "|" before each strip, then the part names
// (the names map ids to letters or digits).
std::string Walk(PartInstanceListPtr parts, PartInstanceRectMap const& rects, tagRectCorner& corner, tagXYDirection dir,
                 std::map<int64_t, char> const& names, PartInstancePtr prev = PartInstancePtr())
{
    // Worked out once from all rectangles, so the region stays the same while strips are taken out
    // of the list. It also covers parts that have a rectangle but are not in the list.
    Rect2D const region = RegionOf(rects);
    std::string out;
    // Strip takes its parts out of the list and may change corner, and it returns null when
    // nothing is left. The list is shared with the caller, who passes a copy if it is needed
    // afterwards.
    for (PartInstanceListPtr strip = Probe::Strip(parts, prev, rects, region, corner, dir); strip;
         strip = Probe::Strip(parts, prev, rects, region, corner, dir)) {
        out += '|';
        // First and Next must see the corner as Strip left it, because it decides from which end
        // the strip is walked.
        for (PartInstancePtr cur = Probe::First(strip, rects, region, corner); cur;
             cur = Probe::Next(strip, cur, rects, region, corner, dir)) {
            out += names.at(cur->GetID());
            // prev outlives the strip: the last part handled here is what the next call to Strip
            // measures from.
            prev = cur;
        }
    }
    return out;
}

// Instance ids 1, 2, ... named '1', '2', ...
std::map<int64_t, char> Digits(PartInstanceListPtr const& parts)
{
    // Adding the id to '0' gives a digit only for ids up to 9, so this suits small layouts.
    std::map<int64_t, char> names;
    for (PartInstancePtr const& p : *parts)
        names[p->GetID()] = static_cast<char>('0' + p->GetID());
    return names;
}

// Walking a list uses it up. The copy is what gets emptied, while the original can still be
// indexed or walked again.
PartInstanceListPtr CopyOf(PartInstanceListPtr const& parts)
{
    return boost::make_shared<PartInstanceList>(*parts);
}

} // namespace

TEST(PartStrips, TheOtherEndOfAStrip)
{
    struct Case {
        int corner;
        int dir;
        int other;
    };
    // Corners 1 to 4 are lower left, lower right, upper left and upper right. Direction 1 runs
    // along X and swaps left with right, so 1 becomes 2; direction 2 swaps lower with upper, so 1
    // becomes 3. With a corner or direction outside these ranges the corner comes back unchanged.
    Case const cases[] = {
        {1, 1, 2}, {2, 1, 1}, {3, 1, 4}, {4, 1, 3}, {1, 2, 3}, {2, 2, 4}, {3, 2, 1}, {4, 2, 2},
        {0, 1, 0}, {5, 1, 5}, {0, 2, 0}, {5, 2, 5}, {1, 0, 1}, {4, 0, 4}, {2, 3, 2}, {3, 3, 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE("corner " + std::to_string(c.corner) + " direction " + std::to_string(c.dir));
        EXPECT_EQ(Probe::OtherEnd(static_cast<tagRectCorner>(c.corner), static_cast<tagXYDirection>(c.dir)), c.other);
    }
}

TEST(PartStrips, TheSweepLineReachesPartsWithinTheTolerance)
{
    SeqSheetFixture sheet;
    // The plates only supply instances with ids 1, 2 and 3. Where they lie does not matter,
    // because the rectangles given to Swept are made by hand below.
    for (int i = 0; i < 3; ++i)
        sheet.Place(SeqPart::Plate, Point2D(200.0 * i, 0));
    PartInstanceListPtr const parts = sheet.Instances(); // C (centred on the point), I (in), O (out)
    std::map<int64_t, char> const names{{1, 'C'}, {2, 'I'}, {3, 'O'}};
    Point2D const pt(500, 500);
    // A 10 x 10 box whose near edge lies 'beyond' past the line through pt, on the far side of
    // the sweep seen from the corner.
    auto beyondLine = [&](int corner, int dir, double beyond) {
        // Along X the line is y = 500. From a lower corner the box starts just above it, for
        // instance at 500.00005 for 0.5e-4; from an upper corner its top edge lies just below, at
        // 499.99995. Along Y the same holds for x = 500, with left and right corners.
        bool const lower = corner <= 2, left = corner == 1 || corner == 3;
        if (dir == 1)
            return lower ? Rect2D(490, 500, 500 + beyond, 510 + beyond) : Rect2D(490, 500, 490 - beyond, 500 - beyond);
        return left ? Rect2D(500 + beyond, 510 + beyond, 490, 500) : Rect2D(490 - beyond, 500 - beyond, 490, 500);
    };
    // Both loops run one step past the valid values at either end, so corners 0 and 5 and
    // directions 0 and 3 are tried as well.
    for (int dir = 0; dir <= 3; ++dir) {
        for (int corner = 0; corner <= 5; ++corner) {
            SCOPED_TRACE("corner " + std::to_string(corner) + " direction " + std::to_string(dir));
            bool const valid = corner >= 1 && corner <= 4 && dir >= 1 && dir <= 2;
            PartInstanceRectMap rects;
            // The keys are the instance ids. This box straddles the point in X and Y, so the sweep
            // reaches it from every valid corner.
            rects[1].first = Rect2D(495, 505, 495, 505);
            // The two gaps, 0.5e-4 and 1.5e-4, enclose the tolerance: the first part is still
            // reached, the second is not. For an invalid corner or direction the boxes are those
            // of corner 1 and direction 1, so an empty result is due to the invalid value and not
            // to the boxes.
            rects[2].first = beyondLine(valid ? corner : 1, valid ? dir : 1, 0.5e-4);
            rects[3].first = beyondLine(valid ? corner : 1, valid ? dir : 1, 1.5e-4);
            PartInstanceListPtr const swept =
                Probe::Swept(parts, rects, pt, static_cast<tagRectCorner>(corner), static_cast<tagXYDirection>(dir));
            std::string got;
            for (PartInstancePtr const& p : *swept)
                got += names.at(p->GetID());
            // An invalid corner or direction gives an empty list, not a null one, as the loop
            // above dereferences it.
            EXPECT_EQ(got, valid ? "CI" : "");
        }
    }
}

TEST(PartStrips, AFieldOfPartsIsWalkedAsASerpentine)
{
    SeqSheetFixture sheet;
    sheet.PlaceBlock(SeqPart::Plate, Point2D(1000, 500), 3, 3, 20); // ids 1 2 3 the lower row, left to right
    PartInstanceListPtr const parts = sheet.Instances();
    PartInstanceRectMap const rects = parts->GetAllLoopInstanceRect();
    struct Case {
        const char* what;
        tagRectCorner corner;
        tagXYDirection dir;
        const char* walk;
        tagRectCorner last;
    };
    // In the first case the walk ends row one at 3, so row two starts at 6, the near end, and runs
    // 6 5 4; row three then starts at 7. Three strips mean two changes of end, which is why each
    // walk finishes with the corner it began with.
    Case const cases[] = {
        {"rows from the lower left", RECT_LEFT_BOTTOM, XY_DIRECTION_X, "|123|654|789", RECT_LEFT_BOTTOM},
        {"rows from the upper right", RECT_RIGHT_TOP, XY_DIRECTION_X, "|987|456|321", RECT_RIGHT_TOP},
        {"columns from the upper right", RECT_RIGHT_TOP, XY_DIRECTION_Y, "|963|258|741", RECT_RIGHT_TOP},
        {"columns from the lower left", RECT_LEFT_BOTTOM, XY_DIRECTION_Y, "|147|852|369", RECT_LEFT_BOTTOM},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // A local copy, because the walk changes the corner and the table row must keep its
        // starting value.
        tagRectCorner corner = c.corner;
        EXPECT_EQ(Walk(CopyOf(parts), rects, corner, c.dir, Digits(parts)), c.walk);
        EXPECT_EQ(corner, c.last);
    }
    // After the first row the corner is the lower right, for the row cut right to left.
    tagRectCorner corner = RECT_LEFT_BOTTOM;
    PartInstanceListPtr const remaining = CopyOf(parts);
    Rect2D const region = RegionOf(rects);
    PartInstanceListPtr const first = Probe::Strip(remaining, PartInstancePtr(), rects, region, corner, XY_DIRECTION_X);
    ASSERT_EQ(first->size(), 3u);
    // Part 3, at index 2, is the right end of the first row and stands for the part handled last.
    // Only the effect on corner matters here, so the strip returned is dropped.
    Probe::Strip(remaining, parts->at(2), rects, region, corner, XY_DIRECTION_X);
    EXPECT_EQ(corner, RECT_RIGHT_BOTTOM);
}

TEST(PartStrips, TheStripStartsAtTheOtherEndOnlyWhenThatIsStrictlyNearer)
{
    struct Case {
        const char* what;
        double prevX; // the previous part above the middle of the two
        const char* walk;
        tagRectCorner corner;
    };
    // The two plates stand at x 0 and 200. At 101 the previous plate is 101 from the left one and
    // 99 from the right one in X, so the walk turns round; at 100 both are equal and the given
    // corner wins.
    Case const cases[] = {
        {"equally near: the corner stays", 100, "|AB", RECT_LEFT_BOTTOM},
        {"the right one nearer: the corner switches", 101, "|BA", RECT_RIGHT_BOTTOM},
        {"the left one nearer", 99, "|AB", RECT_LEFT_BOTTOM},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        SeqSheetFixture sheet;
        sheet.Place(SeqPart::Plate, Point2D(0, 0));
        sheet.Place(SeqPart::Plate, Point2D(200, 0));
        sheet.Place(SeqPart::Plate, Point2D(c.prevX, 300));
        PartInstanceListPtr const parts = sheet.Instances();
        PartInstanceRectMap const rects = parts->GetAllLoopInstanceRect();
        PartInstanceListPtr const two = CopyOf(parts);
        // The previous part must not be walked again, so it leaves the list, but its rectangle
        // stays in rects and still counts towards the region.
        two->DeletePartInstanceByID(3);
        tagRectCorner corner = RECT_LEFT_BOTTOM;
        EXPECT_EQ(Walk(two, rects, corner, XY_DIRECTION_X, {{1, 'A'}, {2, 'B'}}, parts->at(2)), c.walk);
        EXPECT_EQ(corner, c.corner);
    }
}

TEST(PartStrips, ATallPartReachingBelowTheFirstRowsCentreLineJoinsIt)
{
    // The values lie on both sides of 25, the centre line of the first row, two of them only 0.01
    // away from it.
    for (double const y : {20.0, 24.99, 25.01, 30.0}) {
        SCOPED_TRACE("the tall part from y " + std::to_string(y));
        SeqSheetFixture sheet;
        sheet.PlaceBlock(SeqPart::Plate, Point2D(0, 0), 2, 2, 20); // rows at y 0 and 70, centres 25 and 95
        sheet.Place(SeqPart::L, Point2D(300, y));                  // 100 x 100
        PartInstanceListPtr const parts = sheet.Instances();
        tagRectCorner corner = RECT_LEFT_BOTTOM;
        bool const joins = y < 25;
        // If the tall part 5 joins, the first strip ends with it on the right and the second row
        // is cut back as 4 3. Otherwise the first strip is 1 2, and the second runs from the left
        // again as 3 4 5. The list may be used up here, since the rectangles and names are worked
        // out before the walk begins.
        EXPECT_EQ(Walk(parts, parts->GetAllLoopInstanceRect(), corner, XY_DIRECTION_X, Digits(parts)),
                  joins ? "|125|43" : "|12|345");
    }
}

TEST(PartStrips, EveryPartComesOutOfTheStripsExactlyOnce)
{
    SeqSheetFixture sheet;
    SeqPart const kinds[] = {SeqPart::Plate, SeqPart::Ring, SeqPart::L, SeqPart::Frame};
    // The fixed seed makes a build repeat the same layouts on every run, so a layout number in a
    // failure message can be found again.
    std::mt19937_64 rng(99);
    std::uniform_real_distribution<double> x(0, 2800), y(0, 1300);
    for (int layout = 0; layout < 200; ++layout) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        auto const parts = boost::make_shared<PartInstanceList>();
        // Between 1 and 30 parts: at least one, because RegionOf needs a rectangle to start from.
        int const count = 1 + static_cast<int>(rng() % 30);
        for (int i = 0; i < count; ++i)
            parts->AddPartInstanceByPartPlacement(
                SheetFixture::Make(sheet.GetPart(kinds[rng() % 4]), Point2D(x(rng), y(rng)), 0.5 * (rng() % 4)));
        std::map<int64_t, char> names;
        for (PartInstancePtr const& p : *parts)
            names[p->GetID()] = 'x';
        PartInstanceRectMap const rects = parts->GetAllLoopInstanceRect();
        // The offset of 1 keeps the random values valid, corners 1 to 4 and directions 1 to 2.
        auto corner = static_cast<tagRectCorner>(1 + rng() % 4);
        auto const dir = static_cast<tagXYDirection>(1 + rng() % 2);
        // The strips use up this copy; parts stays whole for the count at the end.
        PartInstanceListPtr const remaining = CopyOf(parts);
        Rect2D const region = RegionOf(rects);
        std::map<int64_t, int> seen;
        PartInstancePtr prev;
        for (PartInstanceListPtr strip = Probe::Strip(remaining, prev, rects, region, corner, dir); strip;
             strip = Probe::Strip(remaining, prev, rects, region, corner, dir)) {
            // The end is signalled by null, so a strip that exists must hold a part. Stopping here
            // also keeps an empty strip from letting the loop go round without progress.
            ASSERT_FALSE(strip->empty());
            for (PartInstancePtr cur = Probe::First(strip, rects, region, corner); cur;
                 cur = Probe::Next(strip, cur, rects, region, corner, dir)) {
                ++seen[cur->GetID()];
                prev = cur;
            }
        }
        // The number of distinct ids shows that no part was left out, and the counts below show
        // that none came twice; neither check is enough alone.
        EXPECT_EQ(seen.size(), parts->size());
        for (auto const& [id, n] : seen)
            EXPECT_EQ(n, 1) << "instance " << id;
    }
}
