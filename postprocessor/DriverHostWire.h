#pragma once
// The bytes that travel between the program and its driver host (DriverHost.h): numbers in the
// machine's own order (both ends are the same build on the same machine), texts and lists as a
// count and their elements, the script structures field by field in the order of their table
// (DriParamTypes.h), so that a field added there travels without a change here. A reader never
// reads past its bytes: a count larger than what is left fails the read.
#include "postprocessor/driparam/DriParamTypes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvant {

// Bytes written into memory that is not the writer's own (the area a driver host shares with
// the program), from its start up to its end; what goes beyond moves all of them into a string
// of the block's own (Spilled), which takes the rest. The parts of std::string that
// BasicWireWriter uses.
class AreaBlock {
public:
    AreaBlock() = default;
    AreaBlock(char* at, size_t capacity, std::string room = std::string()) : m_at(at), m_capacity(at ? capacity : 0)
    {
        m_spill = std::move(room);
        m_spill.clear();
        m_spilled = m_at == nullptr;
    }
    void append(const char* p, size_t n)
    {
        if (!m_spilled && n <= m_capacity - m_size) {
            std::memcpy(m_at + m_size, p, n);
            m_size += n;
        } else {
            Spill().append(p, n);
        }
    }
    void append(size_t n, char c)
    {
        if (!m_spilled && n <= m_capacity - m_size) {
            std::memset(m_at + m_size, c, n);
            m_size += n;
        } else {
            Spill().append(n, c);
        }
    }
    AreaBlock& operator+=(const std::string& t)
    {
        append(t.data(), t.size());
        return *this;
    }
    AreaBlock& operator+=(const char* t)
    {
        append(t, std::strlen(t));
        return *this;
    }
    void reserve(size_t n)
    {
        if (m_spilled)
            m_spill.reserve(n);
    }
    size_t size() const { return m_spilled ? m_spill.size() : m_size; }
    char* data() { return m_spilled ? m_spill.data() : m_at; }
    // Whether the bytes left the area; they are then all in Spill.
    bool Spilled() const { return m_spilled; }
    std::string& Spill()
    {
        if (!m_spilled) {
            m_spill.reserve(m_size * 2 + 4096);
            m_spill.assign(m_at, m_size);
            m_spilled = true;
        }
        return m_spill;
    }

private:
    char* m_at = nullptr;
    size_t m_capacity = 0;
    size_t m_size = 0;
    bool m_spilled = true;
    std::string m_spill;
};

template <class B>
class BasicWireWriter {
public:
    BasicWireWriter() = default;
    explicit BasicWireWriter(B bytes) : m_bytes(std::move(bytes)) {}
    void Int(int32_t v) { Raw(&v, sizeof v); }
    void Int64(int64_t v) { Raw(&v, sizeof v); }
    void Double(double v) { Raw(&v, sizeof v); }
    void Size(size_t n) { Int(static_cast<int32_t>(n)); }
    void Text(const std::string& t)
    {
        Size(t.size());
        m_bytes += t;
    }
    void Mark(const char* mark) { m_bytes += mark; }
    void Raw(const void* p, size_t n) { m_bytes.append(static_cast<const char*>(p), n); }
    // A row (id, can, text) at the end of bytes, as Int, Int and Text write it, in one step.
    static void Append(B& bytes, int32_t id, int32_t can, const std::string& text)
    {
        const int32_t head[3] = {id, can, static_cast<int32_t>(text.size())};
        bytes.append(reinterpret_cast<const char*>(head), sizeof head);
        bytes += text;
    }
    // A message made where it is sent from: OpenFrame, first, keeps the place of its length,
    // which CloseFrame, last, writes, so that the bytes go as they are (DriverHost::Framed
    // gives the same bytes, copied).
    static constexpr size_t FrameHead = sizeof(uint64_t);
    void OpenFrame() { m_bytes.append(FrameHead, '\0'); }
    void CloseFrame()
    {
        const uint64_t size = m_bytes.size() - FrameHead;
        std::memcpy(m_bytes.data(), &size, sizeof size);
    }
    // Writes an Int at a place written before (a count known only once what it counts is).
    void IntAt(size_t at, int32_t v) { std::memcpy(m_bytes.data() + at, &v, sizeof v); }
    const B& Bytes() const { return m_bytes; }
    B& Bytes() { return m_bytes; }

private:
    B m_bytes;
};

// The messages written into a string of their own (the program's, the load's).
using WireWriter = BasicWireWriter<std::string>;
// A generation's answer in the host, written into the shared area as long as it fits.
using AreaWireWriter = BasicWireWriter<AreaBlock>;

class WireReader {
public:
    // Reads bytes from the offset from on (past a frame's head, say); they stay where they
    // are (a block of the caller's, or the area the program shares with its host).
    explicit WireReader(std::string_view bytes, size_t from = 0) : m_bytes(bytes), m_at(std::min(from, bytes.size())) {}
    bool Int(int32_t& v) { return Raw(&v, sizeof v); }
    bool Int64(int64_t& v) { return Raw(&v, sizeof v); }
    bool Double(double& v) { return Raw(&v, sizeof v); }
    bool Size(size_t& n)
    {
        int32_t v = 0;
        if (!Int(v) || v < 0 || static_cast<size_t>(v) > m_bytes.size() - m_at)
            return false; // every element takes at least a byte
        n = static_cast<size_t>(v);
        return true;
    }
    bool Text(std::string& t)
    {
        const char* text = nullptr;
        size_t n = 0;
        if (!TextInPlace(text, n))
            return false;
        t.assign(text, n);
        return true;
    }
    // A text as Text reads it, where it lies in the bytes (valid while they are).
    bool TextInPlace(const char*& text, size_t& n)
    {
        if (!Size(n))
            return false;
        text = m_bytes.data() + m_at;
        m_at += n;
        return true;
    }
    bool Mark(const char* mark)
    {
        const size_t n = std::strlen(mark);
        if (m_bytes.compare(m_at, n, mark) != 0)
            return false;
        m_at += n;
        return true;
    }
    bool Raw(void* p, size_t n)
    {
        if (m_bytes.size() - m_at < n)
            return false;
        std::memcpy(p, m_bytes.data() + m_at, n);
        m_at += n;
        return true;
    }
    bool AtEnd() const { return m_at == m_bytes.size(); }
    // Where the next read begins.
    size_t Position() const { return m_at; }

private:
    std::string_view m_bytes;
    size_t m_at = 0;
};

// The script structures and their fields, written and read field by field.
namespace Wire {

inline void Put(WireWriter& w, int32_t v) { w.Int(v); }
inline void Put(WireWriter& w, int64_t v) { w.Int64(v); }
inline void Put(WireWriter& w, double v) { w.Double(v); }
inline void Put(WireWriter& w, const std::string& v) { w.Text(v); }
template <class T>
void Put(WireWriter& w, const std::vector<T>& list)
{
    w.Size(list.size());
    for (const T& v : list)
        Put(w, v);
}
inline bool Get(WireReader& r, int32_t& v) { return r.Int(v); }
inline bool Get(WireReader& r, int64_t& v) { return r.Int64(v); }
inline bool Get(WireReader& r, double& v) { return r.Double(v); }
inline bool Get(WireReader& r, std::string& v) { return r.Text(v); }
template <class T>
bool Get(WireReader& r, std::vector<T>& list)
{
    size_t n = 0;
    if (!r.Size(n))
        return false;
    list.resize(n);
    for (T& v : list)
        if (!Get(r, v))
            return false;
    return true;
}

#define QV_WIRE_PUT_FIELD(S, field, kind) Put(w, s.field);
#define QV_WIRE_GET_FIELD(S, field, kind) ok = ok && Get(r, s.field);
#define QV_WIRE_STRUCT(S)                                                                                    \
    inline void Put(WireWriter& w, const S& s) { QV_DRIPARAM_FIELDS_##S(QV_WIRE_PUT_FIELD) }                \
    inline bool Get(WireReader& r, S& s)                                                                     \
    {                                                                                                        \
        bool ok = true;                                                                                      \
        QV_DRIPARAM_FIELDS_##S(QV_WIRE_GET_FIELD) return ok;                                                 \
    }
// PtParam first: ArcInfo's points use it.
QV_WIRE_STRUCT(PtParam)
QV_WIRE_STRUCT(PartInfoList)
QV_WIRE_STRUCT(SheetInfo)
QV_WIRE_STRUCT(MachineInfo)
QV_WIRE_STRUCT(NCConfigItemList)
QV_WIRE_STRUCT(CondInfoList)
QV_WIRE_STRUCT(ArcInfo)
QV_WIRE_STRUCT(ToolInfo)
QV_WIRE_STRUCT(SeqLoopInfo)
#undef QV_WIRE_STRUCT
#undef QV_WIRE_GET_FIELD
#undef QV_WIRE_PUT_FIELD

} // namespace Wire

// The marks between the program and its host: the head of the package it loads, the head of
// a generation's calls and the two ends of its answer (a result cut short is refused).
namespace WireMark {
inline constexpr char Load[] = "QvLoad1";
inline constexpr char JobStart[] = "QvNcJob1";
inline constexpr char ResultStart[] = "QvNcResult1";
inline constexpr char ResultEnd[] = "QvNcEnd";
} // namespace WireMark

} // namespace Quorvant
