#include "postprocessor/tests/support/GCodeReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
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
        // A set, so a word repeated within a row counts once for that row.
        std::set<std::string> words;
        for (size_t k = 0; k < text.size();) {
            const char c = text[k];
            if (c == '(') {
                const size_t close = text.find(')', k);
                // A comment that is not closed runs to the end of the row.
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
            // Words are kept as written: "M07" counts under "M07" and "M", but not under "M7".
            words.insert(std::string(1, c) + number);
            words.insert(std::string(1, c));
            // A letter without a number leaves next at k + 1, so the scan still moves on.
            k = next > k + 1 ? next : k + 1;
        }
        for (const std::string& w : words)
            ++m_words[w];
        // A motion word alone makes no move but stays in force for later rows.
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

std::vector<std::pair<double, double>> GCodeReader::Samples(const Move& m, double maxAngle, double maxStep)
{
    std::vector<std::pair<double, double>> points;
    if (m.g == 2 || m.g == 3) {
        const double a0 = std::atan2(m.startY - m.centreY, m.startX - m.centreX);
        double a1 = std::atan2(m.y - m.centreY, m.x - m.centreX);
        // G03 runs counterclockwise, so its end angle must be the larger. From 0 to -pi/2 the end
        // becomes 3*pi/2, three quarters of a turn; equal angles give a full circle. G02 mirrors
        // this.
        if (m.g == 3 && a1 <= a0 + 1e-9)
            a1 += 2 * std::numbers::pi;
        if (m.g == 2 && a1 >= a0 - 1e-9)
            a1 -= 2 * std::numbers::pi;
        const double radius = std::hypot(m.startX - m.centreX, m.startY - m.centreY);
        const double sweep = std::fabs(a1 - a0);
        const int n = std::max({2, static_cast<int>(sweep / maxAngle), static_cast<int>(std::min(1e6, sweep * radius / maxStep))});
        for (int k = 1; k <= n; ++k) {
            const double a = a0 + (a1 - a0) * k / n;
            points.emplace_back(m.centreX + radius * std::cos(a), m.centreY + radius * std::sin(a));
        }
        return points;
    }
    // The cap keeps the cast within int, and the minimum of one gives even a move of no length its
    // end point.
    const int n = std::max(1, static_cast<int>(std::min(1e6, std::hypot(m.x - m.startX, m.y - m.startY) / maxStep)));
    for (int k = 1; k <= n; ++k)
        points.emplace_back(m.startX + (m.x - m.startX) * k / n, m.startY + (m.y - m.startY) * k / n);
    return points;
}

int GCodeReader::Count(const std::string& word) const
{
    auto it = m_words.find(word);
    return it == m_words.end() ? 0 : it->second;
}

} // namespace Quorvant::Testing
