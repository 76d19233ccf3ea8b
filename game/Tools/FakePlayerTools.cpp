/*
 * Supplies names and picture paths for invented opponents. Both getters hand their list to
 * RandomEntry, which does the empty check, the logging and the pick. Nothing is remembered between
 * calls, so the same entry can come up twice in a row, and a name and an avatar drawn together
 * have no connection.
 */
#include "game/Tools/FakePlayerTools.h"

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Random.h"

namespace game {

static const bool registered = engine::RegisterComponent<FakePlayerTools>("FakePlayerTools");

namespace {
// The word in what only names the list in the log. A list of four calls Range(0, 3) and yields
// index 0, 1 or 2.
std::string RandomEntry(const std::vector<std::string>& list, const char* what, const engine::Object* owner) {
  // Has to come first: with no entries the upper bound would be -1 and the index would refer to an
  // element that does not exist.
  if (list.empty()) {
    engine::Debug::LogError(std::string("FakePlayerTools: the ") + what + " list is empty; no entry to pick", owner);
    return {};
  }
  // As shipped: the pick's upper end is exclusive of count - 1, so the last entry never comes out (except
  // from a list of one, whose only entry is index 0).
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size()) - 1))];
}
}  // namespace

// Only the pseudonyms get built-in values. The avatar list starts empty, so GetRandomAvatar logs
// and returns "" until something fills it.
FakePlayerTools::FakePlayerTools()
    : _pseudo{
      "ShadowFox", "NovaBlade", "PixelKnight", "IronMoth", "CrispyNoodle", "LunarTiger", "ZeroGravity",
      "FrostByte", "TurboSnail", "MightyMango", "NeonViper", "QuantumQuokka", "SilentStorm", "BlazeRunner",
      "CosmicToast", "RapidRaven", "GhostPepper", "StarHopper", "MegaMuffin", "ThunderPaws", "CyberOtter",
      "WildComet", "SneakyPanda", "LavaLlama", "EchoHunter", "VortexKid", "BubbleTrouble", "MysticMoose",
      "RocketBean", "StealthyYeti", "CrimsonOwl", "FuzzyLogic", "HyperHedgehog", "ArcticWolfie", "GoldenGecko",
      "NightPulse", "SpicyTaco", "DizzyDragon", "PhantomPuffin", "SolarFlare", "TinyTitan", "LuckyLynx",
      "MoonWalker", "ByteBandit", "CaptainCrumb", "WarpZebra", "SonicSloth", "PlasmaPenguin", "JellyJuggler",
      "RogueRadish", "MagmaMole", "AstroAxolotl", "BlitzBunny", "CloudChaser", "DoodleDuke", "ElectroEel",
      "FlashFalcon", "GlitchGoblin", "HoneyBadgerX", "InfernoImp", "JoltJaguar", "KrakenKeeper", "LaserLemur",
      "MarbleMonk", "NimbleNarwhal", "OrbitOcelot", "PrismParrot", "QuirkyQuail", "RetroRhino", "SaltySeal",
      "TidalTurtle", "UltraUnicorn", "VelvetVole", "WobblyWalrus", "XenonXerus", "YodelYak", "ZippyZorilla",
      "AlphaAnt", "BravoBeetle", "CometCrab", "DeltaDingo", "EmberEmu", "FrostFerret", "GammaGnu", "HazeHeron",
      "IndigoIbis", "JadeJackal", "KiwiKnight"} {}

void FakePlayerTools::VisitFields(engine::FieldVisitor& v) {
  // Both lists are exposed under their member names, underscore included, so renaming a key here
  // would break the match with data that uses it.
  v.Field("_avatar", _avatar);
  v.Field("_pseudo", _pseudo);
}

std::string FakePlayerTools::GetRandomPseudo() const { return RandomEntry(_pseudo, "pseudonym", this); }
std::string FakePlayerTools::GetRandomAvatar() const { return RandomEntry(_avatar, "avatar", this); }

}  // namespace game
