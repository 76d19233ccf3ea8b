// The HTML colour parser ("#RRGGBB" and "#RRGGBBAA"): an accepted text gives channels in [0, 1].
#include <cstdlib>
#include <optional>

#include "engine/Math.h"
#include "fuzz/FuzzTarget.h"

void fuzz::FuzzOne(std::span<const std::uint8_t> data) {
  if (std::optional<engine::Color> c = engine::Color::FromHtml(AsText(data)))
    for (float channel : {c->r, c->g, c->b, c->a})
      if (!(channel >= 0 && channel <= 1)) std::abort();
}
