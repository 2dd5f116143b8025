/*
 * Turns streamed control records into XML text through a small state machine. m_state tells
 * whether the output stands outside a start tag, inside one, inside an attribute value or in a
 * name still being streamed, while m_open stacks the names of elements that await their end tag.
 * The closing bracket of a start tag is held back until a later record, so that an element with
 * nothing inside can end as "/>".
 */
#include "utility/XmlWriter.h"

#include <locale>

namespace Quorvant {

XmlWriter::XmlWriter(std::ostream& out)
    : m_out(out)
{
    m_number.imbue(std::locale::classic());
    m_tagName.imbue(std::locale::classic());
}

XmlWriter::~XmlWriter()
{
    // A name still being collected is not on m_open yet, so its tag is closed here and the loop
    // ends only its ancestors.
    if (m_state == CollectingName) {
        m_out << "/>";
        m_state = Outside;
    }
    while (!m_open.empty())
        endTag(std::string());
}

XmlWriter& XmlWriter::operator<<(const Controller& c)
{
    switch (c.kind) {
    case Controller::Prolog:
        if (!m_prologWritten && m_state == Outside) {
            m_out << "<?xml version=\"1.0\"?>\n";
            m_prologWritten = true;
        }
        break;
    case Controller::StartTag:
        closeTagStart(false);
        m_out << '<';
        if (!c.name.empty()) {
            m_out << c.name;
            m_open.push_back(c.name);
            m_state = InStartTag;
        } else {
            clearTagName();
            m_state = CollectingName;
        }
        break;
    case Controller::EndTag:
        endTag(c.name);
        break;
    case Controller::Attribute:
        // An attribute value has no end mark of its own; its quote is closed when the next record
        // arrives.
        if (m_state == InAttribute)
            m_out << '"';
        else if (m_state == CollectingName)
            pushCollectedName();
        if (m_state != Outside) {
            m_out << ' ' << c.name << "=\"";
            m_state = InAttribute;
        }
        break;
    case Controller::EndOfStartTag:
        closeTagStart(false);
        m_state = Outside;
        break;
    default:
        break;
    }
    return *this;
}

// Leaves m_state as it is; the callers set the state that follows.
void XmlWriter::closeTagStart(bool selfClosing)
{
    if (m_state == Outside)
        return;
    if (m_state == CollectingName)
        pushCollectedName();
    else if (m_state == InAttribute)
        m_out << '"';
    if (selfClosing)
        m_out << '/';
    m_out << '>';
}

void XmlWriter::endTag(const std::string& name)
{
    while (!m_open.empty()) {
        if (m_state != Outside) {
            // The start tag is still open: the element has nothing inside.
            if (m_state == CollectingName)
                pushCollectedName();
            else if (m_state == InAttribute)
                m_out << '"';
            m_out << "/>";
            m_state = Outside;
        } else {
            m_out << "</" << m_open.back() << '>';
        }
        // Compared before the pop removes the name. With a and b open, End("a") closes b, goes on,
        // and stops after a.
        const bool last = name.empty() || m_open.back() == name;
        m_open.pop_back();
        if (last)
            break;
    }
}

void XmlWriter::clearTagName()
{
    // str() empties the buffer and clear() resets the error flags; neither does the other's work.
    m_tagName.str(std::string());
    m_tagName.clear();
}

void XmlWriter::pushCollectedName()
{
    m_open.push_back(m_tagName.str());
    clearTagName();
}

void XmlWriter::prepareNumber()
{
    m_number.str(std::string());
    m_number.clear();
    m_number.flags(m_out.flags());
    m_number.precision(m_out.precision());
    m_number.fill(m_out.fill());
    // A width set on the output pads the number itself and is then reset, as a stream does after
    // formatted output.
    m_number.width(m_out.width());
    m_out.width(0);
}

void XmlWriter::write(const std::string& text)
{
    // A number can be part of a streamed name, so the copy in m_tagName keeps the end tag
    // matching.
    m_out << text;
    if (m_state == CollectingName)
        m_tagName << text;
}

std::string XmlWriter::Escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += ch; break;
        }
    }
    return out;
}

} // namespace Quorvant
