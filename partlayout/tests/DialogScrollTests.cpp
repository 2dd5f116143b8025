// The scrolling of a dialog in a pane lower than it: the steps of a line and a page, the ends,
// the thumb, and a page change that leaves the position past the new end.
#include "partlayout/panes/DialogScroll.h"

#include <gtest/gtest.h>

using namespace Quorvant;

namespace {

struct ScrollCase {
    int range, page, start;
    DialogScroll::Request request;
    int thumb;
    int expected;
};

TEST(DialogScroll, EachRequestMovesByItsStepAndStopsAtTheEnds)
{
    // Highest 400: a line 20, a page 40; highest 60: both at least 5; highest 0: nothing moves.
    const ScrollCase cases[] = {
        {600, 200, 0, DialogScroll::LineDown, 0, 20},   {600, 200, 0, DialogScroll::PageDown, 0, 40},
        {600, 200, 390, DialogScroll::PageDown, 0, 400}, {600, 200, 400, DialogScroll::LineDown, 0, 400},
        {600, 200, 400, DialogScroll::LineUp, 0, 380},  {600, 200, 30, DialogScroll::PageUp, 0, 0},
        {600, 200, 0, DialogScroll::LineUp, 0, 0},      {260, 200, 0, DialogScroll::LineDown, 0, 5},
        {260, 200, 0, DialogScroll::PageDown, 0, 6},    {600, 200, 0, DialogScroll::Thumb, 123, 123},
        {600, 200, 0, DialogScroll::Thumb, 900, 400},   {150, 200, 0, DialogScroll::PageDown, 0, 0},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.range << "/" << c.page << " from " << c.start << " request "
                                          << c.request);
        DialogScroll scroll;
        scroll.SetRange(c.range);
        scroll.SetPage(c.page);
        scroll.Scroll(DialogScroll::Thumb, c.start);
        ASSERT_EQ(scroll.GetPosition(), c.start);
        EXPECT_EQ(scroll.Scroll(c.request, c.thumb), c.expected);
    }
}

TEST(DialogScroll, AHigherPageClipsThePosition)
{
    DialogScroll scroll;
    scroll.SetRange(600);
    scroll.SetPage(200);
    scroll.Scroll(DialogScroll::Thumb, 400);
    scroll.SetPage(500);
    EXPECT_EQ(scroll.GetPosition(), 100);
    scroll.SetPage(700);
    EXPECT_EQ(scroll.GetPosition(), 0);
}

} // namespace
