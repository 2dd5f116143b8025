/*
 * Builds small documents through XmlWriter's stream operators and compares the text exactly. Tag,
 * Attr, EndStartTag and End move the writer between start tag, content and closed element, so
 * their order in a chain decides the output. The writer lives in an inner block wherever the
 * result is read afterwards, because its destructor writes the closing tags still owed.
 */
#include "utility/XmlWriter.h"

#include "testsupport/GermanLocale.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

using namespace Quorvant;
using X = XmlWriter;

namespace {

TEST(XmlWriter, WritesTheExampleByteForByte)
{
    std::ostringstream out;
    {
        XmlWriter w(out);
        // Ending a closes b first; b still has its start tag open and no content, so it comes out
        // self-closed.
        w << X::Prolog() << X::Tag("a") << X::Attr("x") << 1 << X::EndStartTag() << X::Tag("b") << X::End("a");
        w << X::Prolog(); // a second prolog writes nothing
    }
    EXPECT_EQ(out.str(), "<?xml version=\"1.0\"?>\n<a x=\"1\"><b/></a>");
}

TEST(XmlWriter, ClosesElements)
{
    struct Case {
        const char* name;
        void (*write)(XmlWriter&);
        const char* expected;
    };
    // Lambdas without captures convert to the plain function pointer in Case.
    const Case cases[] = {
        {"empty element", [](X& w) { w << X::Tag("a") << X::End("a"); }, "<a/>"},
        {"empty element with attributes",
         [](X& w) { w << X::Tag("a") << X::Attr("p") << "1" << X::Attr("q") << "2" << X::End(); },
         "<a p=\"1\" q=\"2\"/>"},
        {"destructor closes three, innermost first",
         [](X& w) {
             w << X::Tag("a") << X::EndStartTag() << X::Tag("b") << X::EndStartTag() << X::Tag("c")
               << X::EndStartTag() << "t";
         },
         "<a><b><c>t</c></b></a>"},
        {"end of an empty name closes one",
         [](X& w) { w << X::Tag("a") << X::EndStartTag() << X::Tag("b") << X::EndStartTag() << X::End() << "x"; },
         "<a><b></b>x</a>"},
        {"attribute outside a start tag writes nothing",
         [](X& w) { w << X::Attr("x") << X::Tag("a") << X::EndStartTag() << X::Attr("y") << X::End("a"); },
         "<a></a>"},
        {"prolog only at the start of the document", [](X& w) { w << X::Tag("a") << X::Prolog(); }, "<a/>"},
        {"name collected from the stream",
         [](X& w) { w << X::Tag("") << "it" << 7 << X::Attr("k") << "v" << X::EndStartTag() << X::End("it7"); },
         "<it7 k=\"v\"></it7>"},
        {"unknown end name closes everything",
         [](X& w) { w << X::Tag("a") << X::EndStartTag() << X::Tag("b") << X::End("zz") << "after"; },
         "<a><b/></a>after"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        {
            XmlWriter w(out);
            c.write(w);
        }
        EXPECT_EQ(out.str(), c.expected) << c.name;
    }
}

TEST(XmlWriter, EscapeHelper)
{
    EXPECT_EQ(XmlWriter::Escape("a<b & \"c\" 'd'>"), "a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;");
    std::ostringstream out;
    {
        XmlWriter w(out);
        // The value must come out escaped once: a second pass would turn each & of the entities
        // into &amp;.
        w << X::Tag("t") << X::Attr("v") << XmlWriter::Escape("\"><x") << X::End();
    }
    EXPECT_EQ(out.str(), "<t v=\"&quot;&gt;&lt;x\"/>");
}

// The stream is made under a German C++ global locale, so it groups thousands and writes a
// decimal comma itself: the numbers still come out as the "C" locale writes them, in values,
// in text and in names collected from the stream, with the stream's own precision.
using XmlWriterNumbers = Testing::GermanLocale;

TEST_F(XmlWriterNumbers, AreWrittenInTheCLocaleWhateverTheGlobalLocale)
{
    // A stream takes the global locale when it is constructed, so both are made here, while the
    // fixture's locale is in force.
    std::ostringstream out;
    std::ostringstream probe;
    probe << 1234567;
    // Without grouping in the probe the comparison below would prove nothing, so the test stops
    // here.
    ASSERT_EQ(probe.str(), "1.234.567") << "the stream does not follow the German global locale";
    {
        XmlWriter w(out);
        // The precision set in the chain must reach the stream: at the default six digits
        // 1234.56789 would come out as 1234.57. The empty tag collects p and 1000 as its name, and
        // End closes that element, leaving n to the destructor.
        w << X::Tag("n") << X::Attr("real") << 1234.5 << X::Attr("int") << 1234567 << X::Attr("big")
          << int64_t{-9876543210} << X::Attr("float") << 0.25f << X::Attr("char") << 'c' << X::EndStartTag()
          << std::setprecision(10) << 1234.56789 << X::Tag("") << "p" << 1000 << X::End();
    }
    EXPECT_EQ(out.str(), "<n real=\"1234.5\" int=\"1234567\" big=\"-9876543210\" float=\"0.25\" char=\"c\">"
                         "1234.56789<p1000/></n>");
}

} // namespace
