/*
 * Checks how SqlText turns values into SQL text. Quoting runs through a table of inputs with the
 * expected literal and identifier side by side. Numbers are written under a German locale, whose
 * decimal comma would break a statement, and real values without an SQL form must raise an error.
 */
#include "dbwrapper/DBException.h"
#include "dbwrapper/SqlText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using namespace Quorvant;

TEST(SqlText, QuotesTextsAndIdentifiers)
{
    struct Case {
        const char* in;
        const char* text;
        const char* identifier;
    };
    // Only the enclosing quote character is doubled: O'Brien becomes 'O''Brien' as a text but
    // keeps its single quote as an identifier.
    const Case cases[] = {
        {"", "''", "\"\""},
        {"O'Brien", "'O''Brien'", "\"O'Brien\""},
        {"''", "''''''", "\"''\""},
        {"a\"b", "'a\"b'", "\"a\"\"b\""},
        {"x'); drop table T; --", "'x''); drop table T; --'", "\"x'); drop table T; --\""},
        {"é€😀", "'é€😀'", "\"é€😀\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SqlText::Text(c.in), c.text) << c.in;
        EXPECT_EQ(SqlText::Identifier(c.in), c.identifier) << c.in;
    }
}

TEST(SqlText, WritesIdsAndRealsInTheCLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/install-deps generates de_DE.UTF-8";

    // Sixteen decimals and a point, whatever the locale.
    EXPECT_EQ(SqlText::Real(0.1), "0.1000000000000000");
    EXPECT_EQ(SqlText::Real(-1234567.5), "-1234567.5000000000000000");
    EXPECT_EQ(SqlText::Real(0.0), "0.0000000000000000");
    EXPECT_EQ(SqlText::Id(0), "0");
    EXPECT_EQ(SqlText::Id(std::numeric_limits<int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(SqlText::Id(std::numeric_limits<int64_t>::min()), "-9223372036854775808");

    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        try {
            SqlText::Real(bad);
            ADD_FAILURE() << "a non-finite real was written";
        } catch (const DBException& e) {
            EXPECT_EQ(e.ErrorCode(), DBException::BadValueCode);
        }
    }
    // The locale is process-wide, so it is set back.
    std::setlocale(LC_ALL, previous.c_str());
}
