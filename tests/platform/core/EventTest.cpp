// Events: order, tokens, and changes made during a dispatch.
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Crashmoor;

// Each test subscribes handlers that write to a list or a counter, invokes the event and compares
// what was recorded. A subscription lasts as long as its token, while a handler added by id stays
// until it is removed by that id. The later tests change the subscribers, or destroy the event,
// from inside a running handler.
TEST(Event, HandlersRunInSubscriptionOrderAndTokensUnsubscribe) {
    Event<int> e;
    std::vector<int> seen;
    Subscription a = e.Subscribe([&](int v) { seen.push_back(v * 10 + 1); });
    {
        Subscription b = e.Subscribe([&](int v) { seen.push_back(v * 10 + 2); });
        e.Invoke(1);
    }
    // The inner token has left its scope, so only the first handler answers and adds 21.
    e.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{11, 12, 21}));
    a.Reset();
    e.Invoke(3);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(Event, ChangesDuringADispatch) {
    Event<> e;
    std::vector<int> seen;
    Subscription second, added;
    Subscription first = e.Subscribe([&] {
        seen.push_back(1);
        second.Reset(); // removed before it is reached: not called
        // The check keeps the second dispatch from subscribing again, which would replace the
        // token; two handlers remain at the end.
        if (!added.Active()) added = e.Subscribe([&] { seen.push_back(3); });
    });
    second = e.Subscribe([&] { seen.push_back(2); });
    e.Invoke();
    EXPECT_EQ(seen, (std::vector<int>{1})) << "a handler added during the dispatch waits for the next one";
    e.Invoke();
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 3}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(Event, HandlerUnsubscribingItselfAndNestedDispatch) {
    Event<int> e;
    std::vector<int> seen;
    // Declared before it is assigned, so that the handler can capture its own token by reference.
    Subscription self;
    self = e.Subscribe([&](int v) {
        seen.push_back(v);
        self.Reset();
        if (v == 1) e.Invoke(2); // nested: the removed handler is not called again
    });
    Subscription other = e.Subscribe([&](int v) { seen.push_back(100 + v); });
    e.Invoke(1);
    // The outer call adds 1, the nested one reaches only the other handler and adds 102, then the
    // outer call carries on with 101.
    EXPECT_EQ(seen, (std::vector<int>{1, 102, 101}));
}

TEST(Event, EventDestroyedByItsHandlerAndTokenOutlivingTheEvent) {
    auto e = std::make_unique<Event<>>();
    int calls = 0;
    Subscription a = e->Subscribe([&] {
        ++calls;
        // Destroys the event while its Invoke is still on the stack, so the dispatch must not
        // touch the event after this handler returns.
        e.reset();
    });
    Subscription b = e->Subscribe([&] { ++calls; });
    e->Invoke();
    EXPECT_EQ(calls, 1) << "the dispatch stops once the event is gone";
    EXPECT_FALSE(a.Active());
    a.Reset(); // harmless after the event is gone
}

TEST(Event, RemoveById) {
    Event<> e;
    int calls = 0;
    // Add returns a plain id and no token, so nothing unsubscribes the handler when the id leaves
    // scope.
    const uint32_t id = e.Add([&] { ++calls; });
    e.Invoke();
    e.Remove(id);
    e.Invoke();
    EXPECT_EQ(calls, 1);
}
