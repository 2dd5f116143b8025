/*
 * Converts database variants to checked numbers. A failed read goes through Fail and returns a
 * harmless value, so a caller can read a whole row and then test Error() once.
 */
#include "geometryfeature/StoredRow.h"

#include <cmath>

namespace Quorvant {

int64_t StoredRow::Int(size_t col)
{
    Variant const& v = m_fields[col]->GetFieldVal();
    if (v.vt() == VT_I8 || v.vt() == VT_I4)
        return v.ToInt64();
    if (v.vt() == VT_R8) {
        double const d = v.ToDouble();
        // 3.0 passes and 3.5 fails. The limit lies just below 2^63, so the cast cannot overflow.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18)
            return static_cast<int64_t>(d);
    }
    Fail(col, "is not an integer");
    return 0;
}

int StoredRow::Count(size_t col, int64_t bound)
{
    int64_t const n = Int(col);
    if (m_error.empty() && n < 1)
        Fail(col, "holds a count below 1");
    else if (m_error.empty() && n > bound)
        Fail(col, "holds a count above " + std::to_string(bound));
    // An error from an earlier column also gives 1 here. The bound must fit in an int, or the cast
    // would lose digits.
    return m_error.empty() ? static_cast<int>(n) : 1;
}

double StoredRow::Real(size_t col)
{
    Variant const& v = m_fields[col]->GetFieldVal();
    if (v.vt() != VT_R8 && v.vt() != VT_I8 && v.vt() != VT_I4) {
        Fail(col, v.vt() == VT_BSTR && v.ToText().empty() ? "is NULL" : "is not a number");
        return 0.0;
    }
    double const d = v.ToDouble();
    if (!std::isfinite(d)) {
        Fail(col, "is not finite");
        return 0.0;
    }
    return d;
}

Point2D StoredRow::Point(size_t col)
{
    // Argument evaluation order is unspecified, so x is read first to have a failure in col
    // reported before one in col + 1.
    double const x = Real(col);
    return Point2D(x, Real(col + 1));
}

Vector2D StoredRow::Vector(size_t col)
{
    double const x = Real(col);
    return Vector2D(x, Real(col + 1));
}

void StoredRow::LimitProduct(int64_t a, int64_t b, int64_t bound, size_t col)
{
    // Two results of Count are ints, so their product fits in int64_t.
    if (m_error.empty() && a * b > bound)
        Fail(col, "gives more than " + std::to_string(bound) + " instances");
}

void StoredRow::Fail(size_t col, std::string const& why)
{
    if (m_error.empty())
        m_error = "column " + std::to_string(col) + " " + why;
}

} // namespace Quorvant
