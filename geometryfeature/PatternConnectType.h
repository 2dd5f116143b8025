#pragma once
// How a candidate (a pattern, a loop or a polyline) meets the chain being grown: which of its
// ends touches which end of the chain, and so how it joins.
//
//   value  ends that meet               join
//   -1     none within the tolerance    not at all
//    0     candidate start, chain start at the front, reversed (follow flag 0)
//    1     candidate start, chain end   at the back, as it runs (follow flag 1)
//    2     candidate end, chain start   at the front, as it runs (follow flag 1)
//    3     candidate end, chain end     at the back, reversed (follow flag 0)
//
// The nearest of the four pairs wins, tried in the order 1, 3, 0, 2; a later pair replaces
// the nearest so far only when strictly nearer, and the winner counts only when strictly
// nearer than the tolerance.
namespace Quorvant {

enum PAT_CONNECT_TYPE : int {
    PAT_CONNECT_NONE = -1,
    PAT_CONNECT_START_START = 0,
    PAT_CONNECT_START_END = 1,
    PAT_CONNECT_END_START = 2,
    PAT_CONNECT_END_END = 3,
};

// The same values for loops and polylines.
enum tagLoopConnectType : int {
    LOOP_CONNECT_NONE = -1,
    LOOP_CONNECT_START_START = 0,
    LOOP_CONNECT_START_END = 1,
    LOOP_CONNECT_END_START = 2,
    LOOP_CONNECT_END_END = 3,
};

// Kinds 0 and 2 join at the chain's front; kinds 0 and 3 run against their own direction.
constexpr bool JoinsAtFront(int kind)
{
    return kind == 0 || kind == 2;
}
constexpr bool JoinsReversed(int kind)
{
    return kind == 0 || kind == 3;
}

} // namespace Quorvant
