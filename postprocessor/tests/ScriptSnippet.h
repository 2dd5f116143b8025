#pragma once
// Runs a Python snippet in the embedded interpreter of a test, with a few helpers defined
// first: "d" is the module "_DriParam"; raises(exc, fn, *args, text=None) checks that the call
// raises exc (with exactly that text when given) and returns the text. A failing snippet gives
// its formatted exception.
#include <pybind11/embed.h>

#include <string>

namespace Quorvant::Testing {

inline const char* SnippetPrelude()
{
    return R"(
import _DriParam as d
def raises(exc, fn, *args, text=None):
    try:
        fn(*args)
    except exc as e:
        if text is not None and str(e) != text:
            raise AssertionError(f"{fn.__name__}{args!r}: {str(e)!r} instead of {text!r}")
        return str(e)
    raise AssertionError(f"{fn.__name__}{args!r} did not raise {exc.__name__}")
)";
}

// Empty when the snippet ran, else the exception's text with its traceback.
inline std::string RunSnippet(const std::string& code, pybind11::dict scope = pybind11::dict())
{
    namespace py = pybind11;
    try {
        scope["__builtins__"] = py::module_::import("builtins");
        py::exec(std::string(SnippetPrelude()) + code, scope);
        return {};
    } catch (py::error_already_set& e) {
        std::string text = e.what();
        return text.empty() ? "Python error" : text;
    }
}

} // namespace Quorvant::Testing
