#pragma once
// A position on a pattern: the index of a line or arc element of the pattern's cached
// expansion (-1: none) and the fraction along it, 0 at the element's start and 1 at its end.
// Meaningful only together with the pattern whose expansion it indexes.

namespace Quorvant {

class PatternPosition {
public:
    PatternPosition() = default;
    PatternPosition(int index, double percent) : m_index(index), m_percent(percent) {}

    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    double GetPercent() const { return m_percent; }
    void SetPercent(double percent) { m_percent = percent; }

private:
    int m_index = -1;
    double m_percent = 0.0;
};

} // namespace Quorvant
