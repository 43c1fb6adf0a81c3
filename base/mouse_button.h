// The mouse buttons that the windows tell apart.
#pragma once

namespace porukano {

enum class MouseButton { Left, Right, Middle };

}  // namespace porukano
