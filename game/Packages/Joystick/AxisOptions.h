#pragma once
// Which axes of a joystick count.
namespace game {

enum class AxisOptions : int {
  Both = 0,
  Horizontal = 1,  // the vertical reading is always 0
  Vertical = 2,    // the horizontal reading is always 0
};

}  // namespace game
