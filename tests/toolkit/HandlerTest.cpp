/*
 * tk::Handler wraps a callable of a given signature. An empty handler tests false, equals nullptr
 * and throws std::bad_function_call when called; arguments, reference parameters and results pass
 * straight through. Copies share one callable that lives until its last holder lets go, while
 * assigning to or moving from one holder leaves the others as they were.
 */
#include "toolkit/Handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Notify = tk::Handler<void(int)>;
using Query = tk::Handler<int(int, bool&)>;

TEST(HandlerTest, EmptyHandlersAreFalseAndThrowWhenCalled) {
  const Notify unset;
  const Notify null = nullptr;
  const Notify fromEmptyFunction = std::function<void(int)>();
  for (const Notify* handler : {&unset, &null, &fromEmptyFunction}) {
    EXPECT_FALSE(*handler);
    EXPECT_TRUE(*handler == nullptr);
    EXPECT_THROW((*handler)(1), std::bad_function_call);
  }
}

TEST(HandlerTest, PassesArgumentsReferencesAndTheResult) {
  const Query query = [](int value, bool& accept) {
    accept = value > 0;
    return value * 2;
  };
  bool accept = false;
  EXPECT_EQ(query(21, accept), 42);
  EXPECT_TRUE(accept);
  EXPECT_EQ(query(-1, accept), -2);
  EXPECT_FALSE(accept);
}

// The lambda captures the shared string. After state is reset, only that capture holds the string,
// so use_count staying at 1 across two copies shows the callable itself was never duplicated.
TEST(HandlerTest, CopiesShareOneCallableWhichGoesWithTheLastHolder) {
  auto state = std::make_shared<std::string>();
  std::weak_ptr<std::string> watch = state;
  auto first = std::make_unique<Notify>([state](int value) { *state += std::to_string(value); });
  state.reset();
  // The callable (and so what it captured) exists once, however many hold it.
  auto second = std::make_unique<Notify>(*first);
  Notify third = *second;
  EXPECT_EQ(watch.use_count(), 1);
  (*first)(1);
  (*second)(2);
  third(3);
  EXPECT_EQ(*watch.lock(), "123");
  first.reset();
  second.reset();
  // The string lives while any holder remains and expires only when the last holder is cleared.
  EXPECT_FALSE(watch.expired());
  third = nullptr;
  EXPECT_TRUE(watch.expired());
}

TEST(HandlerTest, AssigningToOneHolderLeavesTheOthers) {
  std::string calls;
  Notify original = [&calls](int) { calls += "old "; };
  Notify copy = original;
  // Assigning a new callable rebinds only the copy, so the original still logs "old". Moving from
  // the original then leaves it empty.
  copy = [&calls](int) { calls += "new "; };
  Notify moved = std::move(original);
  EXPECT_FALSE(original);
  moved(0);
  copy(0);
  EXPECT_EQ(calls, "old new ");
}

}  // namespace
