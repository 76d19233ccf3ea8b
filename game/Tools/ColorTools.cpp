/*
 * Start runs each palette text through one local helper that deals with failure colour by colour,
 * so a text that does not parse is logged and the rest are still set.
 */
#include "game/Tools/ColorTools.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"

namespace game {

static const bool registered = engine::RegisterComponent<ColorTools>("ColorTools");

void ColorTools::VisitFields(engine::FieldVisitor& v) {
  v.Field("purpule", purpule);
  v.Field("pink", pink);
  v.Field("green", green);
  v.Field("blue", blue);
  v.Field("grey", grey);
  v.Field("red", red);
  v.Field("brown", brown);
}

void ColorTools::Start() {
  // A text that does not parse leaves transparent black, as the parser answers a failure.
  auto parse = [this](engine::Color& field, const std::string& text) {
    // The text holds two hex digits per channel: "#FF1200" is red 255, green 18 and blue 0.
    std::optional<engine::Color> c = engine::Color::FromHtml(text);
    if (!c) engine::Debug::LogError("ColorTools: '" + text + "' is not an HTML colour", this);
    // Assigned on failure too, so a value stored in the scene does not survive a bad text.
    field = c.value_or(engine::Color::Clear());
  };
  parse(purpule, _sPurpuleColor);
  parse(pink, _sPinkColor);
  parse(green, _sGreenColor);
  parse(blue, _sBlueColor);
  parse(grey, _sGreyColor);
  parse(red, _sRedColor);
  parse(brown, _sBrownColor);
}

}  // namespace game
