#include "utility/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <utility>

namespace Quorvant {

namespace {

// Name of the character set that iconv knows for a code page number; empty for UTF-8.
std::string CharsetOf(int codePage)
{
    switch (codePage) {
    case CodePage::Utf8: return std::string();
    case CodePage::Ansi:
    case 3: // the thread's ANSI code page
        return "CP1252";
    case CodePage::Oem: return "IBM437";
    default: return "CP" + std::to_string(codePage);
    }
}

// iconv descriptors are not safe to share between threads, and opening one costs more than
// converting a short text: each thread keeps its own, opened on first use.
class Descriptors {
public:
    ~Descriptors()
    {
        for (auto& [key, cd] : m_open)
            if (cd != reinterpret_cast<iconv_t>(-1))
                iconv_close(cd);
    }
    iconv_t Get(const std::string& to, const std::string& from)
    {
        const auto key = std::make_pair(to, from);
        auto it = m_open.find(key);
        if (it == m_open.end())
            it = m_open.emplace(key, iconv_open(to.c_str(), from.c_str())).first;
        iconv_t cd = it->second;
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv(cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
        return cd;
    }

private:
    std::map<std::pair<std::string, std::string>, iconv_t> m_open;
};

iconv_t Open(const std::string& to, const std::string& from)
{
    thread_local Descriptors descriptors;
    return descriptors.Get(to, from);
}

// The descriptor for a code page, falling back to the ANSI code page for an unknown number.
iconv_t OpenFor(int codePage, bool fromUtf8)
{
    const std::string cs = CharsetOf(codePage);
    iconv_t cd = fromUtf8 ? Open(cs, "UTF-8") : Open("UTF-8", cs);
    if (cd == reinterpret_cast<iconv_t>(-1) && cs != "CP1252")
        cd = fromUtf8 ? Open("CP1252", "UTF-8") : Open("UTF-8", "CP1252");
    return cd;
}

// Length of the UTF-8 sequence that starts with byte b (1 for a byte that starts none).
size_t SequenceLength(unsigned char b)
{
    if (b >= 0xF0 && b <= 0xF4)
        return 4;
    if (b >= 0xE0 && b <= 0xEF)
        return 3;
    if (b >= 0xC2 && b <= 0xDF)
        return 2;
    return 1;
}

// Runs one conversion over the whole input. onBad is called at a byte that cannot be
// converted, appends its replacement and returns how many input bytes it stands for.
template <typename OnBad>
std::string Run(iconv_t cd, const std::string& in, OnBad onBad)
{
    std::string out;
    if (cd == reinterpret_cast<iconv_t>(-1))
        return out;
    char buf[1024];
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    while (left > 0) {
        char* dst = buf;
        size_t room = sizeof buf;
        const size_t rc = iconv(cd, &src, &left, &dst, &room);
        out.append(buf, static_cast<size_t>(dst - buf));
        if (rc != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ (a character the target cannot take, or a broken sequence) or EINVAL (a
        // sequence cut off by the end of the input).
        const size_t skip = std::min(left, onBad(out, reinterpret_cast<unsigned char*>(src), left));
        src += skip;
        left -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

} // namespace

std::string CodePage::FromUtf8(const std::string& text, int codePage)
{
    if (CharsetOf(codePage).empty())
        return text;
    const bool ansi = CharsetOf(codePage) == "CP1252";
    return Run(OpenFor(codePage, true), text, [ansi](std::string& out, const unsigned char* s, size_t left) {
        size_t n = SequenceLength(s[0]);
        if (n > left)
            n = left;
        // The five bytes that Windows-1252 leaves undefined map to and from the C1 controls
        // of the same value, so that they survive a round trip.
        if (ansi && n == 2 && s[0] == 0xC2) {
            const unsigned char c = s[1];
            if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) {
                out.push_back(static_cast<char>(c));
                return n;
            }
        }
        out.push_back('?');
        for (size_t k = 1; k < n; ++k) // a broken sequence: replace only its lead byte
            if ((s[k] & 0xC0) != 0x80)
                return k;
        return n;
    });
}

bool CodePage::FromUtf8Strict(const std::string& text, int codePage, std::string& out, size_t& badOffset)
{
    out.clear();
    const std::string cs = CharsetOf(codePage);
    iconv_t cd = cs.empty() ? Open("UTF-8", "UTF-8") : Open(cs, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        badOffset = 0;
        return false;
    }
    bool ok = true;
    out = Run(cd, text, [&](std::string&, const unsigned char* s, size_t left) {
        if (ok)
            badOffset = static_cast<size_t>(reinterpret_cast<const char*>(s) - text.data());
        ok = false;
        return left; // stop: nothing after the first failure is converted
    });
    return ok;
}

std::string CodePage::ToUtf8(const std::string& bytes, int codePage)
{
    if (CharsetOf(codePage).empty())
        return bytes;
    return Run(OpenFor(codePage, false), bytes, [](std::string& out, const unsigned char* s, size_t) {
        AppendUtf8(out, s[0]);
        return size_t{1};
    });
}

void CodePage::AppendUtf8(std::string& out, char32_t cp)
{
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u16string CodePage::Utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        const size_t len = SequenceLength(b);
        char32_t cp = 0xFFFD;
        size_t used = 1;
        if (b < 0x80) {
            cp = b;
        } else if (len > 1 && i + len <= n) {
            char32_t v = b & (0xFF >> (len + 1));
            bool ok = true;
            for (size_t k = 1; k < len && ok; ++k) {
                ok = (s[i + k] & 0xC0) == 0x80;
                v = (v << 6) | (s[i + k] & 0x3F);
            }
            // Overlong forms, surrogates and values beyond U+10FFFF are broken too.
            static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && v >= least[len] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
                cp = v;
                used = len;
            }
        }
        i += used;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string CodePage::Utf16ToUtf8(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

} // namespace Quorvant
