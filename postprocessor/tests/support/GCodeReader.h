#pragma once
// Replays G-code rows for the tests: modal motion words G00, G01, G02, G03; X and Y absolute;
// I and J of an arc relative to its start point. A row with a coordinate word is a move of the
// motion word in force; comments in parentheses are skipped. Other words are counted by
// letter and number (M07, T1, ...).
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Quorvant::Testing {

class GCodeReader {
public:
    struct Move {
        size_t row = 0; // the row's index in the program
        int g = 0;
        double startX = 0, startY = 0, x = 0, y = 0;
        double centreX = 0, centreY = 0; // arcs only
    };

    // The rows in program order, starting at X0 Y0 with G00 in force.
    explicit GCodeReader(const std::vector<std::string>& rows);

    const std::vector<Move>& Moves() const { return m_moves; }
    // How many rows hold the word, e.g. "M07"; "T" counts every row with a T word.
    int Count(const std::string& word) const;
    // The points of the move after its start, to its end: an arc's every maxAngle radians at
    // most (two at least), and any move's at most maxStep apart.
    static std::vector<std::pair<double, double>> Samples(const Move& move, double maxAngle, double maxStep);

private:
    std::vector<Move> m_moves;
    std::map<std::string, int> m_words;
};

} // namespace Quorvant::Testing
