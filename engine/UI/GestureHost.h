#pragma once
// The screen's gesture recognisers of one world: in the input phase it hands every pointer event of the
// frame (engine::Input::Events, the list the UI event system handles) to each recogniser added, in the order
// they were added, with positions in UI screen pixels. Recognisers are owned by their users; one that is
// destroyed leaves the host by itself, and one removed during a call gets no further events.
#include <cstdint>
#include <vector>

#include "engine/World.h"

namespace engine::ui {

class PanGestureRecognizer;

class GestureHost final : public WorldSystem {
 public:
  // The world's host, created on first use.
  static GestureHost& Of(World& world);
  explicit GestureHost(World& owner) : world(owner) {}
  ~GestureHost() override;

  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Input); }
  void Run(FramePhase phase, float deltaTime) override;

  // Adds a recogniser (once; it leaves another host first). Remove forgets its held pointers.
  void Add(PanGestureRecognizer* recognizer);
  void Remove(PanGestureRecognizer* recognizer);
  bool Contains(const PanGestureRecognizer* recognizer) const;
  int Count() const { return static_cast<int>(entries.size()); }

 private:
  struct Entry {
    PanGestureRecognizer* recognizer;
    uint64_t id;
  };
  PanGestureRecognizer* Live(uint64_t id) const;

  World& world;
  std::vector<Entry> entries;
  uint64_t nextId = 1;
};

}  // namespace engine::ui
