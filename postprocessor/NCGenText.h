#pragma once
// The texts of NC generation by string-table id: the translation in force, or the English
// text when no translation is known.
#include <string>
#include <vector>

namespace Quorvant {

class NCGenText {
public:
    // "%s": the driver package's name.
    static constexpr int DriverFailed = 17918;
    // "%s" three times: the driver method, how often it failed, its first message.
    static constexpr int MethodFailed = 17919;
    static constexpr int CodeIncomplete = 17923;

    static std::string TranslateString(int id);
    static std::string English(int id);
    // The text with each "%s" replaced by the next value, in order.
    static std::string Format(int id, const std::vector<std::string>& values);
};

} // namespace Quorvant
