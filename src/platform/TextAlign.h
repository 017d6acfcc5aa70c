#pragma once
// Horizontal alignment of a line of text, shared by the tagged-text layout
// and the report canvas.

#include <cstdint>

namespace qelt {

enum class TextAlign : std::uint8_t { Left, Right, Centre };

}  // namespace qelt
