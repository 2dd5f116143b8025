#pragma once
// The typed reads of one row of the part geometry tables, by column number, as the loaders
// take them: each column is read as the kind the format gives it. The first value that cannot
// be read leaves its reason in Error(); later reads of the same row do not replace it, and a
// read that fails answers 0 (a count 1). The caller checks the column count first.
#include "dbwrapper/DBFieldList.h"
#include "geometrybase/Point2D.h"
#include "geometrybase/Vector2D.h"

#include <cstdint>
#include <string>

namespace Quorvant {

class StoredRow {
public:
    explicit StoredRow(DBFieldList const& fields) : m_fields(fields) {}

    // An integer column: an integer, or a real that holds a whole number in range.
    int64_t Int(size_t col);
    // A count column: an integer of at least 1 and at most bound.
    int Count(size_t col, int64_t bound);
    // A real column: a real (or an integer, as the real it names) that is finite.
    double Real(size_t col);
    // Two reals, col and col + 1.
    Point2D Point(size_t col);
    Vector2D Vector(size_t col);
    // Refuses a product of two counts above bound.
    void LimitProduct(int64_t a, int64_t b, int64_t bound, size_t col);

    std::string const& Error() const { return m_error; }

private:
    void Fail(size_t col, std::string const& why);

    DBFieldList const& m_fields;
    std::string m_error;
};

} // namespace Quorvant
