// The checkup played as a small child plays it: praise that must be heard, tools that invite a
// touch before they answer one, a pill swiped before the bar has filled, a second touch while a
// tool is still held, and the screen each of these leaves.
#include "checkup_fixture.h"

namespace game::test {
namespace {

using CheckupToddler = CheckupFixture;

// The voice is drawn at random and is silent three times in ten, so the checkup is played with
// several draws until every step that praises has been heard at least once; no praise may be
// cut off within its first second (the heart step's was stopped in the frame it started).
TEST_F(CheckupToddler, EveryPraiseIsHeardForAtLeastASecond) {
  int voiced[checkup_view::kToolCount] = {};
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    trace.clear();
    director.random().seed(seed);
    start();
    for (int i = 0; i < checkup_view::kToolCount; ++i) {
      ASSERT_TRUE(waitForTool(i)) << "tool " << i;
      const size_t from = mark();
      play(i);
      letGo();
      if (i + 1 < checkup_view::kToolCount)
        ASSERT_TRUE(waitForTool(i + 1)) << "tool " << i + 1;  // each praise comes before the next tool
      else
        wait(1.5);
      voiced[i] += static_cast<int>(praisesSince(from));
    }
    EXPECT_EQ(praisesCutWithin(1.0), std::vector<std::string>{});
  }
  for (int i : {checkup_view::kPill, checkup_view::kCuff, checkup_view::kWire, checkup_view::kStethoscope,
                checkup_view::kMask, checkup_view::kTowel})
    EXPECT_GT(voiced[i], 0) << "no praise heard in step " << i;
  EXPECT_EQ(voiced[checkup_view::kCream], 0);  // the cream step has none
}

}  // namespace
}  // namespace game::test
