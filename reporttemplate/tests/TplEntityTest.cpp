// The geometry every entity shares: picking, grips, distances, moves, and the one id, name
// and rectangle of a kind that combines two mix-ins.
#include "reporttemplate/model/BoxTplEntity.h"
#include "reporttemplate/model/GridTplEntity.h"
#include "reporttemplate/model/TplGeometry.h"

#include <gtest/gtest.h>

using namespace Quorvant;

namespace {

// The rectangle goes in exactly as written, corners swapped or not, and the reversed rows of the
// hit table below depend on that.
BoxTplEntityPtr BoxEntity(QvRect rect)
{
    BoxTplEntityPtr box(new BoxTplEntity);
    box->SetEntityRect(rect);
    return box;
}

// Counts the rectangles it is given, to see that moves pass through SetEntityRect.
class ProbeEntity : public BoxTplEntity {
public:
    // The count goes up before the rectangle is passed on, and passing it on matters: without the
    // base call the entity would keep its old rectangle and the position check after the move
    // would fail.
    void SetEntityRect(const QvRect& rect) override
    {
        ++calls;
        BoxTplEntity::SetEntityRect(rect);
    }
    // Public so that a test can set it back to 0 after its own setup call has been counted.
    int calls = 0;
};

} // namespace

TEST(TplEntity, HitAndGripTable)
{
    struct Case {
        const char* name;
        QvRect rect;
        QvPoint point;
        int expected;
    };
    // Grips are tried before the body, and a grip is a square from 4 before its centre up to, but
    // not including, 4 after it. The corner (10, 10) gives 6 to 14, so (6, 6) and (13, 13) hit it.
    // The corner (110, 60) gives x from 106 to 114, so x = 114 misses. The left edge belongs to
    // the body at (10, 20), a spot no grip covers, while points on the right and bottom edges lie
    // outside.
    const Case cases[] = {
        {"inside", {10, 10, 110, 60}, {50, 30}, GRIP_BODY},
        {"outside", {10, 10, 110, 60}, {200, 30}, GRIP_NONE},
        {"on the right edge", {10, 10, 110, 60}, {110, 30}, GRIP_NONE},
        {"on the bottom edge", {10, 10, 110, 60}, {50, 60}, GRIP_NONE},
        {"on the left edge", {10, 10, 110, 60}, {10, 20}, GRIP_BODY},
        {"4 left of and above the top-left corner", {10, 10, 110, 60}, {6, 6}, GRIP_TOP_LEFT},
        {"3 right of and below the top-left corner", {10, 10, 110, 60}, {13, 13}, GRIP_TOP_LEFT},
        {"4 right of the bottom-right corner", {10, 10, 110, 60}, {114, 60}, GRIP_NONE},
        {"top middle", {10, 10, 110, 60}, {60, 10}, GRIP_TOP_MIDDLE},
        {"top right", {10, 10, 110, 60}, {110, 10}, GRIP_TOP_RIGHT},
        {"bottom left", {10, 10, 110, 60}, {10, 60}, GRIP_BOTTOM_LEFT},
        {"bottom middle", {10, 10, 110, 60}, {60, 60}, GRIP_BOTTOM_MIDDLE},
        {"bottom right", {10, 10, 110, 60}, {110, 60}, GRIP_BOTTOM_RIGHT},
        {"middle left", {10, 10, 110, 60}, {10, 35}, GRIP_MIDDLE_LEFT},
        {"middle right", {10, 10, 110, 60}, {110, 35}, GRIP_MIDDLE_RIGHT},
        // Six pixels wide: the squares of 2, 3 and 4 overlap and the highest wins.
        {"overlapping grips", {10, 10, 16, 60}, {13, 10}, GRIP_TOP_RIGHT},
        // Dragged from the lower right: still hit inside, grip 2 at the stored corner.
        {"reversed inside", {110, 60, 10, 10}, {50, 30}, GRIP_BODY},
        {"reversed grip 2 at the lower right", {110, 60, 10, 10}, {110, 60}, GRIP_TOP_LEFT},
        {"reversed grip 7 at the upper left", {110, 60, 10, 10}, {10, 10}, GRIP_BOTTOM_RIGHT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoxEntity(c.rect)->HitTest(c.point), c.expected) << c.name;
}

TEST(TplEntity, GripSquaresAndCursors)
{
    // The box itself is all zeros: GetGripRect has to work from the rectangle passed to it, not
    // from the stored one.
    const BoxTplEntityPtr box = BoxEntity({0, 0, 0, 0});
    // Width 21 and height 41 are odd, so the middle squares show that halves are cut down: 21 / 2
    // counts as 10, not 10.5.
    const QvRect r{10, 20, 31, 61};
    // cx = 10 + 21 / 2 - 4 = 16, cy = 20 + 41 / 2 - 4 = 36
    EXPECT_EQ(box->GetGripRect(GRIP_TOP_LEFT, r), (QvRect{6, 16, 14, 24}));
    EXPECT_EQ(box->GetGripRect(GRIP_TOP_MIDDLE, r), (QvRect{16, 16, 24, 24}));
    EXPECT_EQ(box->GetGripRect(GRIP_TOP_RIGHT, r), (QvRect{27, 16, 35, 24}));
    EXPECT_EQ(box->GetGripRect(GRIP_BOTTOM_LEFT, r), (QvRect{6, 57, 14, 65}));
    EXPECT_EQ(box->GetGripRect(GRIP_BOTTOM_MIDDLE, r), (QvRect{16, 57, 24, 65}));
    EXPECT_EQ(box->GetGripRect(GRIP_BOTTOM_RIGHT, r), (QvRect{27, 57, 35, 65}));
    EXPECT_EQ(box->GetGripRect(GRIP_MIDDLE_LEFT, r), (QvRect{6, 36, 14, 44}));
    EXPECT_EQ(box->GetGripRect(GRIP_MIDDLE_RIGHT, r), (QvRect{27, 36, 35, 44}));
    // The body has no square of its own, and a number past the last grip is answered with an empty
    // rectangle too.
    EXPECT_EQ(box->GetGripRect(GRIP_BODY, r), QvRect{});
    EXPECT_EQ(box->GetGripRect(10, r), QvRect{});

    // Indexed by grip number, so the order must follow the grip values. Opposite corners share a
    // cursor: 2 and 7 give NWSE, 4 and 5 give NESW. Numbers 0 and 10 expect no cursor.
    const TplCursor expected[] = {TplCursor::None, TplCursor::SizeAll, TplCursor::SizeNWSE, TplCursor::SizeNS,
        TplCursor::SizeNESW, TplCursor::SizeNESW, TplCursor::SizeNS, TplCursor::SizeNWSE, TplCursor::SizeWE,
        TplCursor::SizeWE, TplCursor::None};
    for (int grip = 0; grip <= 10; ++grip)
        EXPECT_EQ(box->GetGripCursor(grip), expected[grip]) << grip;
}

TEST(TplEntity, SidesDistanceAboveAndIntersection)
{
    const BoxTplEntityPtr box = BoxEntity({10, 20, 30, 40});
    EXPECT_EQ(box->GetSidePos(SIDE_BOTTOM), 40);
    EXPECT_EQ(box->GetSidePos(SIDE_RIGHT), 30);
    EXPECT_EQ(box->GetSidePos(SIDE_TOP), 20);
    EXPECT_EQ(box->GetSidePos(SIDE_LEFT), 10);
    // A number that names no side reads as 0, and writing through such a number leaves the
    // rectangle as it was.
    EXPECT_EQ(box->GetSidePos(static_cast<tagEntitySide>(5)), 0);
    box->SetSidePos(static_cast<tagEntitySide>(0), 99);
    EXPECT_EQ(box->GetEntityRect(), (QvRect{10, 20, 30, 40}));
    box->SetSidePos(SIDE_RIGHT, 35);
    EXPECT_EQ(box->GetEntityRect(), (QvRect{10, 20, 35, 40}));

    // To the side lines extended without end, not to the rectangle.
    EXPECT_EQ(box->GetDistance({1000, 20}), 0);
    EXPECT_EQ(box->GetDistance({12, 500}), 2);
    // The right side now stands at 35 from the change above. From (21, 31) the lines are 11 away
    // on the left, 11 at the top, 14 on the right and 9 at the bottom; the nearest one counts.
    EXPECT_EQ(box->GetDistance({21, 31}), 9);

    // Same top edge, 20, as the box: equal tops put neither above the other.
    const BoxTplEntityPtr level = BoxEntity({50, 20, 60, 30});
    EXPECT_FALSE(box->IsAbove(level));
    EXPECT_FALSE(level->IsAbove(box));
    // Top 19 against 20 is enough, although this box reaches down to 25 and so past the other's
    // top.
    EXPECT_TRUE(BoxEntity({0, 19, 5, 25})->IsAbove(box));
    EXPECT_FALSE(box->IsAbove(ITplEntityPtr()));

    // Both rectangles normalised; touching is not intersecting.
    const BoxTplEntityPtr reversed = BoxEntity({35, 40, 10, 20});
    // Normalised, the stored rectangle is {10, 20, 35, 40}, which shares x 30 to 35 and y 35 to 40
    // with the argument.
    EXPECT_TRUE(reversed->IsIntersect({30, 35, 50, 50}));
    EXPECT_TRUE(reversed->IsIntersect({50, 50, 30, 35}));
    EXPECT_FALSE(reversed->IsIntersect({35, 20, 50, 40}));
}

TEST(TplEntity, MovesPassThroughSetEntityRect)
{
    boost::shared_ptr<ProbeEntity> probe(new ProbeEntity);
    probe->SetEntityRect({1, 2, 3, 4});
    // The setup call above was counted as well, so the count starts again here.
    probe->calls = 0;
    // A move by nothing still goes through SetEntityRect once; a shortcut for (0, 0) would skip
    // whatever an override does there.
    probe->MoveEntity(0, 0);
    EXPECT_EQ(probe->calls, 1);
    probe->MoveEntity(5, -2);
    EXPECT_EQ(probe->calls, 2);
    EXPECT_EQ(probe->GetEntityRect(), (QvRect{6, 0, 8, 2}));
    probe->SetSidePos(SIDE_TOP, -1);
    EXPECT_EQ(probe->calls, 3);
}

TEST(TplEntity, TwoMixInsHoldOneIdNameAndRectangle)
{
    // Were the shared base held twice, the conversion to ITplEntityPtr would be ambiguous and not
    // compile, and a name set through one mix-in would not be seen through the other.
    GridTplEntityPtr grid(new GridTplEntity);
    grid->SetEntityRect({1, 2, 3, 4});
    grid->SetName("Parts");
    const IBorderTplEntityPtr asBorder = grid;
    const IBindableEntityPtr asBound = grid;
    const ITplEntityPtr asEntity = grid;
    const IDataPtr asData = grid;
    EXPECT_EQ(asBorder->GetName(), "Parts");
    EXPECT_EQ(asBound->GetName(), "Parts");
    EXPECT_EQ(asBound->GetEntityRect(), (QvRect{1, 2, 3, 4}));
    // Now the writes go through the mix-ins, the name through one and the move through the other,
    // and are read back through different interfaces.
    asBorder->SetName("Sheets");
    asBound->MoveEntity(1, 1);
    EXPECT_EQ(asEntity->GetName(), "Sheets");
    EXPECT_EQ(asBorder->GetEntityRect(), (QvRect{2, 3, 4, 5}));
    EXPECT_EQ(asBorder->GetID(), asBound->GetID());
    EXPECT_EQ(asData->GetID(), asEntity->GetID());
    asData->SetID(77);
    EXPECT_EQ(asBound->GetID(), 77);
    EXPECT_EQ(asBorder->GetID(), 77);
}
