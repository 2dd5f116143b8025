#pragma once
// The main program's own line of its window map (common/UiMapSeam.h): the outline of the
// sheet that the active task shows, on the screen, by the sheet's name; nothing while no task
// shows a sheet.
#include "common/UiMapSeam.h"

#include <vector>

namespace Quorvant {

void MapShownSheet(std::vector<Programs::UiMapSeam::Item>& items);

} // namespace Quorvant
