/*
 * Converts between Python objects and C++ values for functions called from a script. The free
 * conversion functions report an unsuitable object by returning false with the Python error
 * cleared, and the ScriptArgs getters turn that false into a thrown ScriptError naming the
 * function, position and declared type. The getters index the argument vector directly, so Expect
 * or ExpectBetween has to accept the count first.
 */
#include "postprocessor/driparam/ScriptArgs.h"

#include <limits>

namespace Quorvant::DriParam {

bool ToInt64(PyObject* o, int64_t& value)
{
    // A bool passes too, being a subclass of int, so True gives 1; a float such as 2.0 is refused.
    if (!PyLong_Check(o))
        return false;
    int overflow = 0;
    long long v = PyLong_AsLongLongAndOverflow(o, &overflow);
    // -1 is both a legal value and the error mark, so only a pending exception tells them apart.
    // An overflow sets the flag without an exception.
    if (overflow != 0 || (v == -1 && PyErr_Occurred())) {
        PyErr_Clear();
        return false;
    }
    value = v;
    return true;
}

bool ToInt32(PyObject* o, int32_t& value)
{
    int64_t v = 0;
    // 2147483648 passes ToInt64 but is refused here, and value keeps what it held.
    if (!ToInt64(o, v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

bool ToSsize(PyObject* o, Py_ssize_t& value)
{
    int64_t v = 0;
    if (!ToInt64(o, v))
        return false;
    value = static_cast<Py_ssize_t>(v);
    return true;
}

bool ToDouble(PyObject* o, double& value)
{
    if (PyFloat_Check(o)) {
        value = PyFloat_AsDouble(o);
        return true;
    }
    if (!PyLong_Check(o))
        return false;
    // An int is accepted where a double is declared, so 3 gives 3.0; one too large for a double,
    // such as 10**400, fails with OverflowError, which is cleared below.
    double v = PyLong_AsDouble(o);
    if (v == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        return false;
    }
    value = v;
    return true;
}

bool ToUtf8(PyObject* o, std::string& value)
{
    if (PyUnicode_Check(o)) {
        Py_ssize_t size = 0;
        // The buffer belongs to the str object, hence the copy below; passing the size keeps
        // embedded null characters. A str with a lone surrogate has no UTF-8 form and fails.
        const char* text = PyUnicode_AsUTF8AndSize(o, &size);
        if (text == nullptr) {
            PyErr_Clear();
            return false;
        }
        value.assign(text, static_cast<size_t>(size));
        return true;
    }
    if (PyBytes_Check(o)) {
        // Decoded only to validate: the result is dropped and the original bytes are copied.
        PyObject* decoded = PyUnicode_DecodeUTF8(PyBytes_AS_STRING(o), PyBytes_GET_SIZE(o), "strict");
        if (decoded == nullptr) {
            PyErr_Clear();
            return false;
        }
        Py_DECREF(decoded);
        value.assign(PyBytes_AS_STRING(o), static_cast<size_t>(PyBytes_GET_SIZE(o)));
        return true;
    }
    return false;
}

PyObject* Checked(PyObject* o)
{
    if (o == nullptr)
        throw PythonErrorSet();
    return o;
}

PyObject* FromUtf8(const std::string& text)
{
    return Checked(PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace"));
}

PyObject* FromInt32(int32_t value) { return Checked(PyLong_FromLong(value)); }

PyObject* FromDouble(double value) { return Checked(PyFloat_FromDouble(value)); }

// Both pointers are kept, not copied, so they must outlive this object. A null vector counts as
// zero arguments.
ScriptArgs::ScriptArgs(const char* function, PyObject* const* args, Py_ssize_t count)
    : m_function(function), m_args(args), m_count(args != nullptr ? count : 0)
{
}

PyObject* ScriptArgs::At(Py_ssize_t position) const { return m_args[position - 1]; }

void ScriptArgs::Expect(Py_ssize_t n) const { ExpectBetween(n, n); }

void ScriptArgs::ExpectBetween(Py_ssize_t low, Py_ssize_t high) const
{
    if (m_count >= low && m_count <= high)
        return;
    std::string expected = std::to_string(low);
    if (high != low)
        expected += " to " + std::to_string(high);
    // The plural follows the upper bound: Expect(1) gives "expected 1 argument, got 0",
    // ExpectBetween(1, 2) gives "expected 1 to 2 arguments, got 3".
    throw ScriptError(PyExc_TypeError, std::string(m_function) + " expected " + expected + " argument" +
                                           (high == 1 ? "" : "s") + ", got " + std::to_string(m_count));
}

void ScriptArgs::TypeFail(Py_ssize_t position, const std::string& declared) const
{
    throw ScriptError(PyExc_TypeError, "in method '" + std::string(m_function) + "', argument " +
                                           std::to_string(position) + " of type '" + declared + "'");
}

void ScriptArgs::NullFail(Py_ssize_t position, const std::string& declared) const
{
    throw ScriptError(PyExc_ValueError, "invalid null reference in method '" + std::string(m_function) +
                                            "', argument " + std::to_string(position) + " of type '" + declared + "'");
}

int32_t ScriptArgs::Int(Py_ssize_t position, const char* declared) const
{
    int32_t v = 0;
    if (!ToInt32(At(position), v))
        TypeFail(position, declared);
    return v;
}

int64_t ScriptArgs::Int64(Py_ssize_t position) const
{
    int64_t v = 0;
    if (!ToInt64(At(position), v))
        TypeFail(position, "long long");
    return v;
}

double ScriptArgs::Double(Py_ssize_t position, const char* declared) const
{
    double v = 0;
    if (!ToDouble(At(position), v))
        TypeFail(position, declared);
    return v;
}

std::string ScriptArgs::Text(Py_ssize_t position, const char* declared) const
{
    std::string v;
    if (!ToUtf8(At(position), v))
        TypeFail(position, declared);
    return v;
}

Py_ssize_t ScriptArgs::Ssize(Py_ssize_t position, const std::string& declared) const
{
    Py_ssize_t v = 0;
    if (!ToSsize(At(position), v))
        TypeFail(position, declared);
    return v;
}

size_t ScriptArgs::Size(Py_ssize_t position, const std::string& declared) const
{
    Py_ssize_t v = Ssize(position, declared);
    // A negative number gets the same TypeError as a wrong type; cast to size_t, -1 would become
    // the largest size.
    if (v < 0)
        TypeFail(position, declared);
    return static_cast<size_t>(v);
}

} // namespace Quorvant::DriParam
