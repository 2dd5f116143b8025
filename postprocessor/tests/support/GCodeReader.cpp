#include "postprocessor/tests/support/GCodeReader.h"

#include <cstdlib>
#include <set>

namespace Quorvant::Testing {

GCodeReader::GCodeReader(const std::vector<std::string>& rows)
{
    int g = 0;
    double x = 0, y = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string& text = rows[r];
        Move move;
        move.startX = x;
        move.startY = y;
        bool moved = false;
        double i = 0, j = 0;
        std::set<std::string> words;
        for (size_t k = 0; k < text.size();) {
            const char c = text[k];
            if (c == '(') {
                const size_t close = text.find(')', k);
                k = close == std::string::npos ? text.size() : close + 1;
                continue;
            }
            if (c < 'A' || c > 'Z') {
                ++k;
                continue;
            }
            char* end = nullptr;
            const double value = std::strtod(text.c_str() + k + 1, &end);
            const size_t next = static_cast<size_t>(end - text.c_str());
            const std::string number = text.substr(k + 1, next - k - 1);
            switch (c) {
            case 'G': g = static_cast<int>(value); break;
            case 'X': x = value; moved = true; break;
            case 'Y': y = value; moved = true; break;
            case 'I': i = value; break;
            case 'J': j = value; break;
            default: break;
            }
            words.insert(std::string(1, c) + number);
            words.insert(std::string(1, c));
            k = next > k + 1 ? next : k + 1;
        }
        for (const std::string& w : words)
            ++m_words[w];
        if (!moved)
            continue;
        move.row = r;
        move.g = g;
        move.x = x;
        move.y = y;
        move.centreX = move.startX + i;
        move.centreY = move.startY + j;
        m_moves.push_back(move);
    }
}

int GCodeReader::Count(const std::string& word) const
{
    auto it = m_words.find(word);
    return it == m_words.end() ? 0 : it->second;
}

} // namespace Quorvant::Testing
