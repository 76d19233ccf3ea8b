#pragma once
// A picture that the program makes or edits at run time. Pixel coordinates are the texture convention: x to
// the right and y up from the bottom-left pixel; pixel lists run along rows from the bottom row up.
//
// A texture has two copies of its pixels: the one the program reads and writes (only while it is readable)
// and the one on the graphics device, which drawing and render targets (Graphics::Blit) use. SetPixels and
// ReadPixels change the first; Apply copies it to the device. A texture that is not readable keeps its pixels
// on the device only: reading them needs a render target (draw it into one, then ReadPixels).
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Render/Image.h"

namespace engine {

// A rectangle of whole pixels: x, y its bottom-left pixel.
struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const RectInt&) const = default;
};

class Texture2D final : public Object {
 public:
  // A readable texture of that size (at least 1 x 1), transparent black on both copies.
  Texture2D(int width, int height);
  // A texture whose device copy is picture (top row first, as files load); readable keeps a copy for the
  // program too.
  static std::shared_ptr<Texture2D> FromImage(const render::Image& picture, bool readable = true);

  int width() const { return device.width; }
  int height() const { return device.height; }
  bool isReadable() const { return readable; }
  // Times Apply sent the pixels to the device.
  int uploadCount() const { return uploads; }

  // The program's pixels. Reads of a texture that is not readable are logged and answer transparent black
  // (or an empty list); writes to it are logged and dropped. Pixels outside the texture read transparent
  // black and are not written.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  std::vector<Color> GetPixels() const;
  // width() * height() colours, bottom row first; a list of another length is logged and dropped.
  void SetPixels(const std::vector<Color>& pixels);
  // Copies source (pixels of the active render target) to the program's pixels at (destX, destY). Without an
  // active target, or for the parts of source outside the target or the texture, nothing is copied (logged).
  void ReadPixels(const RectInt& source, int destX, int destY);
  // Sends the program's pixels to the device; makeNoLongerReadable then drops the program's copy.
  void Apply(bool makeNoLongerReadable = false);

  // The device copy, top row first (what drawing uses).
  const render::Image& DeviceImage() const { return device; }
  // The program's copy as a picture, top row first; empty when not readable.
  const render::Image& CpuImage() const { return cpu; }

 private:
  bool CanRead(const char* what) const;
  render::Image cpu;     // the program's pixels (empty when not readable)
  render::Image device;  // the graphics device's pixels
  bool readable = true;
  int uploads = 0;
};

}  // namespace engine
