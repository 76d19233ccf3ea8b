#pragma once
// Multicast events with typed listeners. Connect returns a ScopedConnection that disconnects when it dies;
// AddListener/RemoveListener serve editor-style listeners. Invoke walks a snapshot, so listeners may connect
// or disconnect during a call; a listener disconnected during the call is not called afterwards.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class ScopedConnection {
 public:
  ScopedConnection() = default;
  explicit ScopedConnection(std::function<void()> onDisconnect) : disconnect(std::move(onDisconnect)) {}
  ScopedConnection(ScopedConnection&& o) noexcept : disconnect(std::exchange(o.disconnect, {})) {}
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      disconnect = std::exchange(o.disconnect, {});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { Disconnect(); }

  void Disconnect() {
    if (disconnect) std::exchange(disconnect, {})();
  }
  bool Connected() const { return static_cast<bool>(disconnect); }

 private:
  std::function<void()> disconnect;
};

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() : state(std::make_shared<State>()) {}
  // Listeners left in a call that is running when the event dies are not called.
  ~Event() { state->DisconnectAll(); }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Adds a listener for the life of the returned connection.
  [[nodiscard]] ScopedConnection Connect(Listener listener) {
    uint64_t id = Add(std::move(listener));
    std::weak_ptr<State> weak = state;
    return ScopedConnection([weak, id] {
      if (auto s = weak.lock()) s->Remove(id);
    });
  }
  // Member-function form: Connect(this, &Class::OnEvent).
  template <class C>
  [[nodiscard]] ScopedConnection Connect(C* target, void (C::*method)(Args...)) {
    return Connect([target, method](Args... a) { (target->*method)(a...); });
  }

  // Adds a listener that stays until RemoveAllListeners; returns its id for RemoveListener.
  uint64_t AddListener(Listener listener) { return Add(std::move(listener)); }
  void RemoveListener(uint64_t id) { state->Remove(id); }
  void RemoveAllListeners() { state->DisconnectAll(); }
  size_t ListenerCount() const { return state->slots.size(); }

  void Invoke(Args... args) {
    std::shared_ptr<State> keep = state;
    std::vector<std::shared_ptr<Slot>> snapshot = keep->slots;
    for (const auto& slot : snapshot)
      if (slot->connected) slot->listener(args...);
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Slot {
    uint64_t id;
    Listener listener;
    bool connected = true;
  };
  struct State {
    std::vector<std::shared_ptr<Slot>> slots;
    uint64_t nextId = 1;
    void DisconnectAll() {
      for (const auto& s : slots) s->connected = false;
      slots.clear();
    }
    void Remove(uint64_t id) {
      auto it = std::find_if(slots.begin(), slots.end(), [id](const auto& s) { return s->id == id; });
      if (it != slots.end()) {
        (*it)->connected = false;
        slots.erase(it);
      }
    }
  };

  uint64_t Add(Listener listener) {
    uint64_t id = state->nextId++;
    state->slots.push_back(std::make_shared<Slot>(Slot{id, std::move(listener)}));
    return id;
  }

  std::shared_ptr<State> state;
};

}  // namespace engine
