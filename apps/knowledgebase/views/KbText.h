#pragma once
// The texts of the knowledge-base pages by string-table id: the translation in force, else
// the resource module's text, else empty.
#include <string>

namespace Quorvant {

class KbText {
public:
    static constexpr int ProductTitle = 11501;
    static std::string Get(int id);
};

} // namespace Quorvant
