// Events: connections, scoped disconnection, and listeners changed during a call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace {

using engine::Event;
using engine::ScopedConnection;
using V = std::vector<std::string>;

TEST(Event, ScopedConnectionsListenUntilTheyDie) {
  Event<int> changed;
  V heard;
  ScopedConnection first = changed.Connect([&](int v) { heard.push_back("first " + std::to_string(v)); });
  {
    // Lives only to the end of this block, so the call with 2 reaches the first listener alone.
    ScopedConnection second = changed.Connect([&](int v) { heard.push_back("second " + std::to_string(v)); });
    changed.Invoke(1);
    EXPECT_EQ(changed.ListenerCount(), 2u);
  }
  changed(2);
  EXPECT_EQ(heard, (V{"first 1", "second 1", "first 2"}));

  // Moving hands the connection over without ending it: the listener still hears 3, while the
  // source reports itself unconnected.
  ScopedConnection moved = std::move(first);
  EXPECT_FALSE(first.Connected());
  EXPECT_TRUE(moved.Connected());
  changed(3);
  ScopedConnection other = changed.Connect([&](int) { heard.push_back("other"); });
  moved = std::move(other);  // the old connection of `moved` ends
  changed(4);
  EXPECT_EQ(heard, (V{"first 1", "second 1", "first 2", "first 3", "other"}));
  moved.Disconnect();
  // A second Disconnect has nothing left to end and must do no harm.
  moved.Disconnect();
  EXPECT_EQ(changed.ListenerCount(), 0u);
}

TEST(Event, MemberFunctionsAndPlainListeners) {
  struct Counter {
    int total = 0;
    void Add(int v) { total += v; }
  } counter;
  Event<int> added;
  ScopedConnection link = added.Connect(&counter, &Counter::Add);
  int plain = 0;
  // A plain listener has no owning object: it stays until it is removed by this id. It therefore
  // hears 5 but not 7, while the member function totals 12.
  uint64_t id = added.AddListener([&](int v) { plain += v; });
  added(5);
  added.RemoveListener(id);
  added(7);
  EXPECT_EQ(counter.total, 12);
  EXPECT_EQ(plain, 5);
}

TEST(Event, ListenersChangedDuringACallTakeEffectAtOnce) {
  struct Case {
    const char* what;
    V firstCall, secondCall;
  };
  // A removed listener that has not yet run is skipped within the same call, whereas a listener
  // added during a call is first heard in the next one. A listener that removes itself still
  // finishes its own run.
  const Case cases[] = {
      {"a disconnects b", {"a", "c"}, {"a", "c"}},
      {"a connects d", {"a", "b", "c"}, {"a", "b", "c", "d"}},
      {"a disconnects itself", {"a", "b", "c"}, {"b", "c"}},
      {"a removes the plain listener c", {"a", "b"}, {"a", "b"}},
      {"a removes all listeners", {"a"}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string what = k.what;
    Event<> e;
    V heard;
    // Declared ahead of the listeners because the first one captures them by reference; b and c
    // are filled in before the event is first called.
    ScopedConnection a, b, d;
    uint64_t c = 0;
    // Limits the change to the first call, so the second call shows its lasting effect.
    bool acted = false;
    a = e.Connect([&] {
      heard.push_back("a");
      if (acted) return;
      acted = true;
      if (what == "a disconnects b") b.Disconnect();
      if (what == "a connects d") d = e.Connect([&] { heard.push_back("d"); });
      if (what == "a disconnects itself") a.Disconnect();
      if (what == "a removes the plain listener c") e.RemoveListener(c);
      if (what == "a removes all listeners") e.RemoveAllListeners();
    });
    b = e.Connect([&] { heard.push_back("b"); });
    c = e.AddListener([&] { heard.push_back("c"); });
    e();
    EXPECT_EQ(heard, k.firstCall);
    heard.clear();
    e();
    EXPECT_EQ(heard, k.secondCall);
  }
}

TEST(Event, DestroyingTheEventDuringACallStopsItSafely) {
  auto e = std::make_unique<Event<>>();
  V heard;
  ScopedConnection a = e->Connect([&] {
    heard.push_back("a");
    // Destroys the event while it is still going through its listeners. Invoke must then stop
    // without touching its own members, so b is not heard.
    e.reset();
  });
  ScopedConnection b = e->Connect([&] { heard.push_back("b"); });
  e->Invoke();
  EXPECT_EQ(heard, V{"a"});
  a.Disconnect();  // the event is gone: nothing to do
}

}  // namespace
