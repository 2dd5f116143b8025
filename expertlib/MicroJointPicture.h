#pragma once
// The pictures of micro-joint arrangements on the micro-joint rule page: one picture list per
// joint count (0, 1, 2, 3, 4 and 6 joints, from bitmaps 600 to 605, 64-pixel images), and the
// two conversions between an arrangement (MicroJointPositionType) and the image of its count.
//
//   type  -> image: 0 3 0 1 2 0 1 3 0 1 2 0 0 1 for the types 0 to 13; any other type reports
//            the internal error TypeWarning and gives image 3.
//   (count, image) -> type: 0:{0}, 1:{2, 3, 4, 1}, 2:{5, 6}, 3:{8, 9, 10, 7}, 4:{11},
//            6:{12, 13}; any other pair reports the internal error PairWarning and gives 2.
#include "expertlib/MicroJointRangeInfo.h"

namespace Quorvant {

class MicroJointPicture {
public:
    static constexpr int TypeWarning = 213968;
    static constexpr int PairWarning = 569871;
    static constexpr int ImageWidth = 64;

    static int ImageOfType(int type);
    static MicroJointPositionType TypeOfImage(int count, int image);
    // The bitmap of a count's picture list; 0 for a count without one.
    static int BitmapOfCount(int count);
    // The number of images of a count's list (0 for a count without one).
    static int ImageCount(int count);
};

} // namespace Quorvant
