#pragma once
// Test support: drives an editor (or any IInteract) through a script of mouse and key events
// in world coordinates: Drive(editor, {Down(10, 10), Move(20, 10), Up(20, 10), Key(27)}).
#include "uilib/IInteract.h"

#include <initializer_list>
#include <vector>

namespace Quorvant::Testing {

struct EditorEvent {
    enum class Kind { Down, Up, DoubleClick, Move, RightUp, Key };
    Kind kind = Kind::Move;
    double x = 0;
    double y = 0;
    unsigned key = 0;
};

inline EditorEvent Down(double x, double y) { return {EditorEvent::Kind::Down, x, y, 0}; }
inline EditorEvent Up(double x, double y) { return {EditorEvent::Kind::Up, x, y, 0}; }
inline EditorEvent DoubleClick(double x, double y) { return {EditorEvent::Kind::DoubleClick, x, y, 0}; }
inline EditorEvent Move(double x, double y) { return {EditorEvent::Kind::Move, x, y, 0}; }
inline EditorEvent RUp(double x, double y) { return {EditorEvent::Kind::RightUp, x, y, 0}; }
// A key pressed and released (virtual-key code).
inline EditorEvent Key(unsigned vk) { return {EditorEvent::Kind::Key, 0, 0, vk}; }

// Virtual-key codes the editors' tests press.
inline constexpr unsigned kEsc = 27;
inline constexpr unsigned kDelete = 46;
inline constexpr unsigned kKeyA = 'A';

// Sends the events in order; returns what each handler returned.
std::vector<int> Drive(IInteract& target, std::initializer_list<EditorEvent> events);
std::vector<int> Drive(IInteract& target, std::vector<EditorEvent> const& events);

} // namespace Quorvant::Testing
