#pragma once
// The kinds of field an event carries, named by the event table (TestCaseEventTable.h):
// what a field stores, what its constructor takes and what its accessor returns.
#if __has_include("utility/DataHelper.h")
#include "utility/DataHelper.h" // tagBasicDataType
#define QV_TCE_BASIC_DATA_TYPE tagBasicDataType
#else
// Until the utility library offers tagBasicDataType, its number is carried as an int.
#define QV_TCE_BASIC_DATA_TYPE int
#endif

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant::TestCaseFieldKind {

template <class V, class P = V, class R = V>
struct Kind {
    using Value = V;  // stored
    using Param = P;  // constructor argument
    using Result = R; // accessor result
};

struct Int : Kind<int> {};
struct UInt : Kind<unsigned int> {};
// Stored and returned unsigned, constructed from an int.
struct UIntFromInt : Kind<unsigned int, int> {};
struct Bool : Kind<bool> {};
struct Double : Kind<double> {};
// The 16-bit signed wheel delta.
struct Delta : Kind<std::int16_t> {};
struct BasicType : Kind<QV_TCE_BASIC_DATA_TYPE> {};
// UTF-8 text; taken by value and moved in.
struct Text : Kind<std::string, std::string, const std::string&> {};
struct IntList : Kind<std::vector<int>, std::vector<int>, const std::vector<int>&> {};
struct TextList
    : Kind<std::vector<std::string>, std::vector<std::string>, const std::vector<std::string>&> {};

} // namespace Quorvant::TestCaseFieldKind
