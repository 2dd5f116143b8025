#pragma once
#include <functional>
#include <string>

namespace Quorvant {

// The user-interface text of a string id in the current language. The translation manager
// installs its provider at start-up; until then (and in tools and tests without one) the
// English texts that this library itself needs are given, and an empty text for other ids.
class TextById {
public:
    using Provider = std::function<std::string(int id)>;

    static constexpr int Yes = 10550;

    static std::string Get(int id);
    // Installs the provider; an empty one restores the English defaults.
    static void SetProvider(Provider provider);
    // The English default of an id.
    static std::string English(int id);
};

} // namespace Quorvant
