#pragma once
// The picture of a bar code as a report prints it: the symbol of the kind (0 Code 128, 1 Code
// 39, 2 Code 93, 3 EAN 13, Code 128 for any other) for the text, its bars the given height in
// pixels, as PNG bytes of at most MaxBytes. Empty when the text is empty or the kind cannot
// encode it (letters in an EAN, say), and when no picture can be made.
#include "basedata/ImgData.h"

#include <string>

namespace Quorvant {

class BarCodeImage {
public:
    BarCodeImage() = delete;

    static constexpr int MaxBytes = 4194304;

    static ImgDataPtr Make(int kind, const std::string& text, int barHeight);
};

} // namespace Quorvant
