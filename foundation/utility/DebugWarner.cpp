#include "utility/DebugWarner.h"

#include "utility/MessageSink.h"

namespace Quorvant {

namespace {
// The separator is the full-width comma U+FF0C, with no blank after it.
constexpr const char* kPrefix = "Error Code: ";
constexpr const char* kSuffix = "\xEF\xBC\x8C" "please contact Brantle.";

void Show(std::string text)
{
    MessageRequest request;
    request.text = std::move(text);
    request.icon = MessageIcon::None;
    request.buttons = MessageButtons::Ok;
    MessageSink::Post(request);
}
} // namespace

std::string DebugWarner::Text(int code)
{
    return Text(std::to_string(code));
}

std::string DebugWarner::Text(const std::string& code)
{
    return kPrefix + code + kSuffix;
}

void DebugWarner::Warn(int code, const wxWindow*)
{
    Show(Text(code));
}

void DebugWarner::Warn(const std::string& code, const wxWindow*)
{
    Show(Text(code));
}

} // namespace Quorvant
