#pragma once
// The argument tuple of one function of the script module, with the conversions and the error
// texts that drivers see: "in method '<function>', argument <n> of type '<declared type>'".
// Positions count from 1, as the script writes them.
#include <Python.h>

#include <cstdint>
#include <exception>
#include <string>

namespace Quorvant::DriParam {

// A Python exception to be raised by the function that throws it.
class ScriptError : public std::exception {
public:
    ScriptError(PyObject* type, std::string text) : m_type(type), m_text(std::move(text)) {}
    PyObject* Type() const { return m_type; }
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    PyObject* m_type;
    std::string m_text;
};

// Thrown when a Python call inside a function left its exception set; it is passed on as is.
class PythonErrorSet : public std::exception {
public:
    const char* what() const noexcept override { return "Python error set"; }
};

// Conversions that never raise: false when the object is of another kind or out of range.
bool ToInt32(PyObject* o, int32_t& value);
bool ToInt64(PyObject* o, int64_t& value);
bool ToDouble(PyObject* o, double& value);
bool ToSsize(PyObject* o, Py_ssize_t& value);
// str, or bytes that are valid UTF-8.
bool ToUtf8(PyObject* o, std::string& value);
// New references; texts that are not valid UTF-8 are decoded with replacement characters.
PyObject* FromUtf8(const std::string& text);
PyObject* FromInt32(int32_t value);
PyObject* FromDouble(double value);
// Throws PythonErrorSet when o is null (a Python call failed).
PyObject* Checked(PyObject* o);

class ScriptArgs {
public:
    // The call's positional arguments as the interpreter hands them to a function (a vector of
    // count borrowed objects).
    ScriptArgs(const char* function, PyObject* const* args, Py_ssize_t count);

    const char* Function() const { return m_function; }
    Py_ssize_t Count() const { return m_count; }
    // Borrowed; position from 1.
    PyObject* At(Py_ssize_t position) const;
    // Raises TypeError "<function> expected <n> arguments, got <m>" unless the count is n.
    void Expect(Py_ssize_t n) const;
    void ExpectBetween(Py_ssize_t low, Py_ssize_t high) const;

    [[noreturn]] void TypeFail(Py_ssize_t position, const std::string& declared) const;
    [[noreturn]] void NullFail(Py_ssize_t position, const std::string& declared) const;

    int32_t Int(Py_ssize_t position, const char* declared = "int") const;
    int64_t Int64(Py_ssize_t position) const;
    double Double(Py_ssize_t position, const char* declared = "double") const;
    std::string Text(Py_ssize_t position, const char* declared = "std::string const &") const;
    Py_ssize_t Ssize(Py_ssize_t position, const std::string& declared) const;
    // A non-negative size.
    size_t Size(Py_ssize_t position, const std::string& declared) const;

private:
    const char* m_function;
    PyObject* const* m_args;
    Py_ssize_t m_count;
};

} // namespace Quorvant::DriParam
