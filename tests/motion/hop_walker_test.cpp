// The hop walker against a recorded world: the path of a hop, where and how it
// turns, what it re-reads, and that it stops once the window is gone.
#include "motion/hop_walker.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace motion {
namespace {

struct Position {
  int32_t left;
  int32_t top;
  bool operator==(const Position&) const = default;
};

enum class Call { ScreenWidth, ReadLeft, WriteLeft, ReadTop, WriteTop, Destroy, Create, Pause };

// One call of the walker with the value it read, wrote, destroyed, made
// (the new id) or waited for.
struct Record {
  Call call;
  int32_t value;
  bool operator==(const Record&) const = default;
};

struct TurnSeen {
  int32_t pausesBefore;
  int32_t left;
  int32_t topBefore;
  int32_t topAfter;
  HopDirection facing;
  bool operator==(const TurnSeen&) const = default;
};

void PrintTo(const Record& r, std::ostream* os) {
  static const char* const kNames[] = {"ScreenWidth", "ReadLeft", "WriteLeft", "ReadTop",
                                       "WriteTop",    "Destroy",  "Create",    "Pause"};
  *os << kNames[static_cast<int>(r.call)] << "(" << r.value << ")";
}
void PrintTo(const Position& p, std::ostream* os) { *os << "(" << p.left << ", " << p.top << ")"; }
void PrintTo(const TurnSeen& t, std::ostream* os) {
  *os << "{after " << t.pausesBefore << " pauses at left " << t.left << ", top " << t.topBefore
      << " -> " << t.topAfter << ", facing " << (t.facing == HopDirection::Right ? "R" : "L")
      << "}";
}

// A window, a screen and a stage in plain numbers. The walk ends at the
// pause numbered stopAtPause, as if the window had gone during it; an
// optional hook plays the rest of the program acting during a pause.
class RecordingWorld final : public WalkerWorld {
 public:
  RecordingWorld(Position start, int32_t width, int32_t stopAtPause)
      : position_(start), width_(width), stopAtPause_(stopAtPause) {}

  std::function<void(RecordingWorld&, int32_t pauseNumber)> duringPause;

  void SetWidth(int32_t width) { width_ = width; }
  void MoveTo(Position p) { position_ = p; }

  const std::vector<Record>& log() const { return log_; }
  const std::vector<TurnSeen>& turns() const { return turns_; }
  int32_t pauses() const { return static_cast<int32_t>(afterPause_.size()); }
  // Where the window stood once pause n (counted from 1) had begun.
  Position AfterPause(int32_t n) const { return afterPause_.at(n - 1); }
  const std::vector<Position>& positions() const { return afterPause_; }

  int32_t ScreenWidth() override { return Note(Call::ScreenWidth, width_); }
  int32_t ReadLeft() override { return Note(Call::ReadLeft, position_.left); }
  void WriteLeft(int32_t left) override { position_.left = Note(Call::WriteLeft, left); }
  int32_t ReadTop() override { return Note(Call::ReadTop, position_.top); }
  void WriteTop(int32_t top) override {
    position_.top = Note(Call::WriteTop, top);
    if (shiftPending_) turns_.back().topAfter = top;
    shiftPending_ = false;
  }
  void DestroySprite(int32_t id) override {
    Note(Call::Destroy, id);
    turns_.push_back({pauses(), position_.left, position_.top, 0, HopDirection::Right});
  }
  int32_t CreateSprite(HopDirection facing) override {
    if (!turns_.empty()) turns_.back().facing = facing;
    shiftPending_ = true;
    return Note(Call::Create, nextId_++);
  }
  PauseResult Pause(int32_t intervalMs) override {
    Note(Call::Pause, intervalMs);
    afterPause_.push_back(position_);
    // A walker that ignored StopWalking would run for ever; end it loudly.
    if (pauses() > stopAtPause_) throw std::logic_error("walked on after StopWalking");
    if (duringPause) duringPause(*this, pauses());
    return pauses() == stopAtPause_ ? PauseResult::StopWalking : PauseResult::KeepWalking;
  }

 private:
  int32_t Note(Call call, int32_t value) {
    log_.push_back({call, value});
    return value;
  }

  Position position_;
  int32_t width_;
  int32_t stopAtPause_;
  int32_t nextId_ = 2;  // the first sprite, id 1, was made before the walk
  bool shiftPending_ = false;
  std::vector<Record> log_;
  std::vector<Position> afterPause_;
  std::vector<TurnSeen> turns_;
};

constexpr Position kStart{0, 90};
constexpr int32_t kFirstSprite = 1;

void Walk(RecordingWorld& world) {
  int32_t spriteId = kFirstSprite;
  HopWalker(world, spriteId);
}

int32_t Count(const std::vector<Record>& log, size_t from, size_t to, Call call) {
  return static_cast<int32_t>(std::count_if(log.begin() + from, log.begin() + to,
                                            [call](const Record& r) { return r.call == call; }));
}

size_t IndexOfNth(const std::vector<Record>& log, Call call, int n) {
  for (size_t i = 0; i < log.size(); ++i)
    if (log[i].call == call && --n == 0) return i;
  return log.size();
}

TEST(HopWalker, FollowsTheArcOfAHopInEachDirection) {
  struct Case {
    const char* name;
    Position start;
    int32_t afterPause;
    Position expected;
  };
  // Starting beyond a 1920 px screen turns at once, so that case hops left
  // from (2000, 0).
  const Case cases[] = {
      {"right, first step", kStart, 1, {3, 87}},
      {"right, top of the arc", kStart, 30, {90, 0}},
      {"right, first step down", kStart, 31, {93, 3}},
      {"right, end of the hop", kStart, 60, {180, 90}},
      {"right, end of the second hop", kStart, 120, {360, 90}},
      {"left, first step", {2000, 90}, 1, {1997, 3}},
      {"left, bottom of the arc", {2000, 90}, 30, {1910, 90}},
      {"left, end of the hop", {2000, 90}, 60, {1820, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingWorld world(c.start, 1920, c.afterPause);
    Walk(world);
    EXPECT_EQ(world.AfterPause(c.afterPause), c.expected);
  }
}

TEST(HopWalker, TurnsAtTheFirstHopBoundaryPastEachEdge) {
  struct Case {
    int32_t width;
    TurnSeen toLeft;
    TurnSeen toRight;
  };
  const Case cases[] = {
      // 1800 is not beyond 1920; 11 hops of 60 steps reach 1980.
      {1920, {660, 1980, 90, 0, HopDirection::Left}, {1380, -180, 0, 90, HopDirection::Right}},
      // A left edge exactly at the width is no turn: one more hop, to 1620.
      {1440, {540, 1620, 90, 0, HopDirection::Left}, {1140, -180, 0, 90, HopDirection::Right}},
      {1800, {660, 1980, 90, 0, HopDirection::Left}, {1380, -180, 0, 90, HopDirection::Right}},
      // At left 0 in either direction there is no turn either.
      {0, {60, 180, 90, 0, HopDirection::Left}, {180, -180, 0, 90, HopDirection::Right}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width);
    RecordingWorld world(kStart, c.width, c.toRight.pausesBefore + 1);
    Walk(world);
    EXPECT_EQ(world.turns(), (std::vector<TurnSeen>{c.toLeft, c.toRight}));
  }
}

TEST(HopWalker, MakesExactlyTheseCallsUpToItsFirstPause) {
  using enum Call;
  struct Case {
    const char* name;
    Position start;
    std::vector<Record> expected;
  };
  const Case cases[] = {
      {"first step to the right",
       kStart,
       {{ScreenWidth, 1920},
        {ReadLeft, 0},
        {ReadLeft, 0},
        {WriteLeft, 3},
        {ReadTop, 90},
        {WriteTop, 87},
        {Pause, 10}}},
      // The sprite is swapped before the window shifts, the left test runs
      // once more, and the first step follows with no pause of the turn's own.
      {"turn to the left, then its first step",
       {2000, 90},
       {{ScreenWidth, 1920},
        {ReadLeft, 2000},
        {Destroy, 1},
        {Create, 2},
        {ReadTop, 90},
        {WriteTop, 0},
        {ReadLeft, 2000},
        {ReadLeft, 2000},
        {WriteLeft, 1997},
        {ReadTop, 0},
        {WriteTop, 3},
        {Pause, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingWorld world(c.start, 1920, 1);
    Walk(world);
    EXPECT_EQ(world.log(), c.expected);
  }
}

TEST(HopWalker, TurnBackToTheRightRereadsTheWidthAndHopsAtOnce) {
  using enum Call;
  RecordingWorld world(kStart, 1920, 1381);
  Walk(world);
  const std::vector<Record>& log = world.log();
  const size_t turn = IndexOfNth(log, Destroy, 2);
  ASSERT_LT(turn, log.size());
  const std::vector<Record> fromTurn(log.begin() + turn, log.end());
  EXPECT_EQ(fromTurn, (std::vector<Record>{{Destroy, 2},
                                           {Create, 3},
                                           {ReadTop, 0},
                                           {WriteTop, 90},
                                           {ScreenWidth, 1920},
                                           {ReadLeft, -180},
                                           {ReadLeft, -180},
                                           {WriteLeft, -177},
                                           {ReadTop, 90},
                                           {WriteTop, 87},
                                           {Pause, 10}}));
}

TEST(HopWalker, PassesSpriteIdsOnThroughTurns) {
  using enum Call;
  RecordingWorld world(kStart, 1920, 1400);
  int32_t spriteId = kFirstSprite;
  HopWalker(world, spriteId);
  std::vector<Record> sprites;
  for (const Record& r : world.log())
    if (r.call == Destroy || r.call == Create) sprites.push_back(r);
  EXPECT_EQ(sprites, (std::vector<Record>{{Destroy, 1}, {Create, 2}, {Destroy, 2}, {Create, 3}}));
  EXPECT_EQ(spriteId, 3);
  ASSERT_EQ(world.turns().size(), 2u);
  EXPECT_EQ(world.turns()[0].facing, HopDirection::Left);
  EXPECT_EQ(world.turns()[1].facing, HopDirection::Right);
}

TEST(HopWalker, WidthChangeCountsAtTheNextBoundaryAndOnlyToTheRight) {
  RecordingWorld world(kStart, 1920, 300);
  world.duringPause = [](RecordingWorld& w, int32_t pause) {
    if (pause == 30) w.SetWidth(100);  // mid-hop: this hop still ends at 180
  };
  Walk(world);
  EXPECT_EQ(world.AfterPause(60), (Position{180, 90}));
  ASSERT_GE(world.turns().size(), 2u);
  EXPECT_EQ(world.turns()[0], (TurnSeen{60, 180, 90, 0, HopDirection::Left}));
  EXPECT_EQ(world.turns()[1], (TurnSeen{180, -180, 0, 90, HopDirection::Right}));

  const std::vector<Record>& log = world.log();
  const size_t toLeft = IndexOfNth(log, Call::Destroy, 1);
  const size_t toRight = IndexOfNth(log, Call::Destroy, 2);
  EXPECT_EQ(Count(log, 0, toLeft, Call::ScreenWidth), 2);  // before each of the two checks
  EXPECT_EQ(Count(log, toLeft, toRight, Call::ScreenWidth), 0);
}

TEST(HopWalker, CarriesOnFromWhereAnOutsideMoveLeftTheWindow) {
  RecordingWorld world(kStart, 1920, 61);
  world.duringPause = [](RecordingWorld& w, int32_t pause) {
    if (pause == 10) w.MoveTo({1900, 500});
  };
  Walk(world);
  EXPECT_EQ(world.AfterPause(11), (Position{1903, 497}));
  // 50 steps from 1900 end at 2050, beyond the screen; the band of heights
  // has moved with the window, and so has the turn's shift.
  EXPECT_EQ(world.AfterPause(60), (Position{2050, 530}));
  ASSERT_EQ(world.turns().size(), 1u);
  EXPECT_EQ(world.turns()[0], (TurnSeen{60, 2050, 530, 440, HopDirection::Left}));
}

TEST(HopWalker, KeepsItsHeightsOverRoundTrips) {
  // Turns come after 660, 1380, 2100, 2820, 3540 and 4260 pauses.
  RecordingWorld world(kStart, 1920, 4300);
  Walk(world);
  ASSERT_EQ(world.turns().size(), 6u);
  for (const TurnSeen& turn : world.turns()) {
    EXPECT_EQ(turn.topAfter, turn.facing == HopDirection::Right ? 90 : 0);
  }
  const auto [lowest, highest] =
      std::minmax_element(world.positions().begin(), world.positions().end(),
                          [](const Position& a, const Position& b) { return a.top < b.top; });
  EXPECT_EQ(lowest->top, 0);
  EXPECT_EQ(highest->top, 90);
}

TEST(HopWalker, StopsRightAtThePauseAfterWhichTheWindowIsGone) {
  // 660 is the last pause before the first turn, 661 the first after it.
  for (int32_t stopAt : {1, 30, 60, 660, 661}) {
    SCOPED_TRACE(testing::Message() << "gone after pause " << stopAt);
    RecordingWorld world(kStart, 1920, stopAt);
    Walk(world);
    EXPECT_EQ(world.pauses(), stopAt);
    EXPECT_EQ(world.log().back().call, Call::Pause);
    EXPECT_EQ(world.turns().size(), stopAt > 660 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace motion
