#pragma once
// The encodings a machine's NC files may be written in (a machine parameter): UTF-8, the
// code page 936 of the older controllers (and of every machine stored before the setting
// existed), and the single-byte code pages that the system's iconv knows. Code pages are
// numbered as the system's conversions number them (CodePage: 65001 UTF-8, n the code page
// "CPn").
#include <string>
#include <vector>

namespace Quorvant {

class NCEncoding {
public:
    static constexpr int Utf8 = 65001;
    static constexpr int Chinese = 936;
    // The encoding of a machine whose stored parameters do not name one.
    static constexpr int Stored = Chinese;

    struct Choice {
        int codePage;
        std::string name;
    };
    // UTF-8, code page 936, then the single-byte code pages iconv opens, ascending.
    static const std::vector<Choice>& Choices();
    // True for a code page of Choices().
    static bool IsChoice(int codePage);
    // "UTF-8", "Code page 936 (Chinese, GBK)", ...; "Code page <n>" for one outside the list.
    static std::string Name(int codePage);
};

} // namespace Quorvant
