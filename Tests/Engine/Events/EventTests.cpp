/*
 * Pins down what happens when handlers change or raise an event that is already being raised.
 * Handlers record their calls in a list or a counter, and the tests compare that record with the
 * expected order. Subscribing takes effect from the next raise, unsubscribing at once.
 */
#include "Engine/Events/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine::Testing
{
    TEST(Events, HandlersRunInSubscriptionOrderOverASnapshot)
    {
        Event<int> event;
        std::vector<std::string> calls;
        // Declared before the first handler, which captures it by reference, and filled in once
        // the second handler exists. The first handler runs first and removes the second, so no
        // "second 1" appears.
        EventToken second = 0;
        event.Subscribe([&](int v) {
            calls.push_back("first " + std::to_string(v));
            // Added during a raise: waits for the next raise.
            event.Subscribe([&](int w) { calls.push_back("late " + std::to_string(w)); });
            event.Unsubscribe(second);
        });
        second = event.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
        event.Invoke(1);
        event.Invoke(2);
        // The second raise subscribes another late handler, but no third raise follows to call it,
        // so "late 2" appears once.
        EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
    }

    TEST(Events, AHandlerMayUnsubscribeItselfAndAnAbsentTokenDoesNothing)
    {
        Event<> event;
        int calls = 0;
        EventToken token = 0;
        token = event.Subscribe([&] {
            ++calls;
            event.Unsubscribe(token);
        });
        event.Unsubscribe(12345);
        event.Invoke();
        event.Invoke();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(event.Count(), 0u);
    }

    TEST(Events, ReentrantRaiseReachesEveryHandlerAgain)
    {
        Event<int> event;
        std::vector<int> seen;
        event.Subscribe([&](int depth) {
            seen.push_back(depth);
            // The depth limit ends the recursion: raising 0 leads to 1 and then 2, each passing
            // through the same handler while the outer raise is still running.
            if (depth < 2) event.Invoke(depth + 1);
        });
        event.Invoke(0);
        EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    }
}
