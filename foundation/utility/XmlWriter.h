#pragma once
#include <deque>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>

namespace Quorvant {

// Writes XML to a narrow stream as it goes, driven by control records streamed into it:
//
//     XmlWriter w(out);
//     w << XmlWriter::Prolog() << XmlWriter::Tag("a") << XmlWriter::Attr("x") << 1
//       << XmlWriter::EndStartTag() << XmlWriter::Tag("b") << XmlWriter::End("a");
//
// writes <?xml version="1.0"?>, a line feed and <a x="1"><b/></a>. Everything else streamed
// into the writer goes to the output unchanged: text from outside must pass through Escape.
// An end tag closes every element opened inside the one it names, innermost first, and the
// destructor closes whatever is still open. Numbers are written in the "C" locale (a '.'
// before the decimals, no grouping) whatever the stream's or the program's locale is, with
// the stream's own format flags and precision.
class XmlWriter {
public:
    struct Controller {
        enum Kind { Prolog = 0, StartTag = 1, EndTag = 2, Attribute = 3, EndOfStartTag = 4 };
        int kind = Prolog;
        std::string name;
    };

    static Controller Prolog() { return {Controller::Prolog, {}}; }
    // A start tag; with an empty name, the name is what is streamed next.
    static Controller Tag(const std::string& name) { return {Controller::StartTag, name}; }
    // Ends the innermost element named so (every open element when none has that name), or
    // only the innermost element when the name is empty.
    static Controller End(const std::string& name = {}) { return {Controller::EndTag, name}; }
    // An attribute of the open start tag; its value is what is streamed next.
    static Controller Attr(const std::string& name) { return {Controller::Attribute, name}; }
    static Controller EndStartTag() { return {Controller::EndOfStartTag, {}}; }

    explicit XmlWriter(std::ostream& out);
    ~XmlWriter();
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    XmlWriter& operator<<(const Controller& c);
    template <typename T>
    XmlWriter& operator<<(const T& value)
    {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, signed char> &&
                      !std::is_same_v<T, unsigned char>) {
            prepareNumber();
            m_number << value;
            write(m_number.str());
        } else {
            m_out << value;
            if (m_state == CollectingName)
                m_tagName << value;
        }
        return *this;
    }

    // & < > " ' as entity references.
    static std::string Escape(const std::string& text);

private:
    enum State { Outside = 0, InStartTag = 1, InAttribute = 2, CollectingName = 3 };

    void closeTagStart(bool selfClosing);
    void endTag(const std::string& name);
    void clearTagName();
    void pushCollectedName();
    // Empties m_number and gives it the output stream's format (not its locale).
    void prepareNumber();
    void write(const std::string& text);

    std::deque<std::string> m_open;
    int m_state = Outside;
    std::ostream& m_out;
    bool m_prologWritten = false;
    std::ostringstream m_tagName;
    // Formats numbers; imbued with the classic locale once.
    std::ostringstream m_number;
};

} // namespace Quorvant
