/*
 * Draws a sprite, or a plain colour without one, as a quad or as a triangle fan for a partial
 * turn. Draw works in normalised coordinates from the bottom left: it shrinks the area to keep the
 * picture's proportions, then picks the part that fillAmount leaves. Positions and texture
 * coordinates come from the same u and v, so a partial fill crops the picture instead of squeezing
 * it. GetSprite resolves the path on each call and remembers the last failure.
 */
#include "engine/UI/Image.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/UIDrawList.h"

namespace engine::ui {

static const bool registered = RegisterComponent<Image>("Image");

namespace {

// Point of the rect's quad at normalised coordinates (0,0 bottom left, 1,1 top right), window pixels.
glm::vec2 At(const GraphicDrawState& s, float u, float v) {
  // Blending between the four placed corners, instead of adding offsets, makes the point follow a
  // rotated or scaled rect.
  const glm::vec2 bottom = glm::mix(s.corners[0], s.corners[3], u);
  const glm::vec2 top = glm::mix(s.corners[1], s.corners[2], u);
  return glm::mix(bottom, top, v);
}

// Where the unit square's boundary meets the ray from its centre at angle degrees (0 right, 90 up).
glm::vec2 SquareBoundary(float degrees) {
  const float a = degrees * math::kDeg2Rad;
  const glm::vec2 d(std::cos(a), std::sin(a));
  // Dividing by the larger component pushes the point out to the nearest side: 0 degrees gives (1,
  // 0.5) and 45 degrees gives (1, 1).
  return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}

}  // namespace

const Sprite* Image::GetSprite() const {
  // Only the latest failing path is remembered, so assigning another path triggers a new load.
  if (sprite.empty() || sprite == failedPath) return nullptr;
  const Sprite* s = Resources::Load<Sprite>(sprite);
  if (!s) {
    failedPath = sprite;
    Debug::LogError("Image '" + (gameObject ? gameObject->name : std::string()) + "': no picture at sprite path '" +
                    sprite + "'; drawing its colour alone");
  }
  return s;
}

void Image::SetNativeSize() {
  const Sprite* s = GetSprite();
  if (s && rectTransform()) rectTransform()->SetSize(s->size());
}

bool Image::SpriteExists(std::string_view path) {
  if (path.empty()) return false;
  std::optional<std::filesystem::path> file = Resources::Resolve(path, ".png");
  std::error_code ec;
  // The error_code overload reports a file system error as false instead of throwing.
  return file && std::filesystem::is_regular_file(*file, ec);
}

void Image::Draw(UIDrawList& list, const GraphicDrawState& state) const {
  const Color c = DrawnColor(state.alpha);
  // Written as a negation so that a NaN alpha also draws nothing.
  if (!(c.a > 0)) return;
  const Sprite* sp = GetSprite();

  // Drawn area in normalised rect coordinates.
  glm::vec2 lo(0.0f), hi(1.0f);
  if (preserveAspect && sp && !sp->image.Empty() && rectTransform()) {
    const Vector2 rs = rectTransform()->size();
    if (rs.x > 0 && rs.y > 0) {
      const float spriteAspect = sp->size().x / sp->size().y, rectAspect = rs.x / rs.y;
      // A 200x100 sprite in a square rect has aspect 2 against 1, so lo.y is 0.25 and hi.y 0.75:
      // full width, centred, half the height.
      if (spriteAspect > rectAspect) {
        lo.y = 0.5f * (1 - rectAspect / spriteAspect);
        hi.y = 1 - lo.y;
      } else {
        lo.x = 0.5f * (1 - spriteAspect / rectAspect);
        hi.x = 1 - lo.x;
      }
    }
  }
  // u, v: place in the picture (0,0 its bottom left).
  auto vertex = [&](float u, float v) {
    // v grows upwards while texture rows run downwards, hence 1 - v.
    return UIVertex{At(state, lo.x + u * (hi.x - lo.x), lo.y + v * (hi.y - lo.y)), {u, 1 - v}};
  };
  auto quad = [&](float u0, float v0, float u1, float v1) {
    list.Quad({vertex(u0, v0).position, vertex(u0, v1).position, vertex(u1, v1).position, vertex(u1, v0).position},
              {u0, 1 - v1}, {u1, 1 - v0}, sp, c.ToVec4());
  };

  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  // A full fill needs no fan or crop, whatever the method.
  if (type != ImageType::Filled || fill >= 1) return quad(0, 0, 1, 1);
  if (!(fill > 0)) return;
  switch (fillMethod) {
    case FillMethod::Vertical:
      // With a fill of 0.25, origin 1 draws v from 0.75 to 1, the top quarter of the picture.
      return fillOrigin == 1 ? quad(0, 1 - fill, 1, 1) : quad(0, 0, 1, fill);
    case FillMethod::Radial360: {
      static constexpr float kStart[] = {-90, 0, 90, 180};
      const float start = kStart[std::clamp(fillOrigin, 0, 3)];
      const float dir = fillClockwise ? -1.0f : 1.0f;  // clockwise on screen is decreasing angle with y up
      // With origin 2, clockwise and a fill of 0.25, start and sweep are both 90: the rim runs
      // from (0.5, 1) over the corner (1, 1) to (1, 0.5), giving two triangles.
      const float sweep = fill * 360.0f;
      // The fan's rim follows the square: its points are the sweep's ends and the corners in between.
      std::vector<float> along{0.0f};
      for (float corner = -315; corner <= 405; corner += 90) {
        const float t = dir * (corner - start);
        if (t > 0 && t < sweep) along.push_back(t);
      }
      // Clockwise fills find the corners in falling order of t, and the triangles need them
      // rising. The sweep is larger than each of them, so it can be appended afterwards.
      std::sort(along.begin(), along.end());
      along.push_back(sweep);
      std::vector<UIVertex> tris;
      tris.reserve(3 * along.size());
      const UIVertex centre = vertex(0.5f, 0.5f);
      for (size_t i = 0; i + 1 < along.size(); ++i) {
        const glm::vec2 a = SquareBoundary(start + dir * along[i]), b = SquareBoundary(start + dir * along[i + 1]);
        tris.push_back(centre);
        tris.push_back(vertex(a.x, a.y));
        tris.push_back(vertex(b.x, b.y));
      }
      list.Triangles(tris, sp, c.ToVec4());
      return;
    }
    case FillMethod::Horizontal:
    default:
      // An unknown fill method read from data also ends up here and fills horizontally.
      return fillOrigin == 1 ? quad(1 - fill, 0, 1, 1) : quad(0, 0, fill, 1);
  }
}

void Image::VisitFields(FieldVisitor& v) {
  v.Field("sprite", sprite);
  Graphic::VisitFields(v);
  v.Field("type", type);
  v.Field("fillMethod", fillMethod);
  v.Field("fillOrigin", fillOrigin);
  v.Field("fillAmount", fillAmount);
  v.Field("fillClockwise", fillClockwise);
  v.Field("preserveAspect", preserveAspect);
}

}  // namespace engine::ui
