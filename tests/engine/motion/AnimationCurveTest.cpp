/*
 * Checks how a curve turns a time into a value, how it keeps its keys in order and how it is read
 * from JSON. The first two tests compare Evaluate with values worked out by hand, inside the key
 * range, beyond it and under the wrap modes. The key test changes one curve step by step, so its
 * later lines depend on the earlier ones. The JSON test goes through CurveHolder, since
 * ReadJsonFields fills the fields of a registered type.
 */
#include "hull/engine/motion/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"

namespace hull::engine {

struct CurveHolder {
  AnimationCurve Curve;
};
HULL_REGISTER_TYPE(CurveHolder) {
  type.Field("Curve", &CurveHolder::Curve);
}

namespace {

TEST(AnimationCurveTest, EvaluatesHermiteSpansAndClampsAtTheEnds) {
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 10);
  // Flat tangents at both ends give 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  const AnimationCurve tangents({Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, 0)});  // the slopes of a line
  // An infinite out tangent makes the span a step: 2 holds at 0.99, and 5 starts exactly at time
  // 1.
  const AnimationCurve stepped({Keyframe(0, 2, 0, INFINITY), Keyframe(1, 5)});
  struct Case {
    const AnimationCurve& curve;
    float time;
    float expected;
  } cases[] = {
      {linear, 0.5f, 5},       {linear, -1, 0},        {linear, 3, 10},     {ease, 0.5f, 0.5f},
      {ease, 0.25f, 0.15625f}, {tangents, 0.3f, 0.3f}, {stepped, 0.99f, 2}, {stepped, 1, 5},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.time;

  EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
  EXPECT_EQ(AnimationCurve({Keyframe(2, 7)}).Evaluate(-5), 7);
  EXPECT_EQ(linear.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(AnimationCurveTest, WrapModesRepeatOrMirrorTheCurve) {
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 1);
  curve.SetPostWrapMode(CurveWrapMode::Loop);
  curve.SetPreWrapMode(CurveWrapMode::PingPong);
  // Half a second into the second lap, on a slope of 1/2: 0.25.
  EXPECT_NEAR(curve.Evaluate(2.5f), 0.25f, 1e-6f);
  EXPECT_NEAR(curve.Evaluate(-0.5f), 0.25f, 1e-6f);  // mirrored: the value at 0.5
  EXPECT_NEAR(curve.Evaluate(-2.5f), 0.75f, 1e-6f);  // second lap back: the value at 1.5
  curve.SetPostWrapMode(CurveWrapMode::PingPong);
  // 2.5 is 0.5 past the turn, so it reads the value at 1.5. 4.5 is 0.5 after a full trip there and
  // back of 4 seconds.
  EXPECT_NEAR(curve.Evaluate(2.5f), 0.75f, 1e-6f);
  EXPECT_NEAR(curve.Evaluate(4.5f), 0.25f, 1e-6f);
}

TEST(AnimationCurveTest, KeysStayInTimeOrder) {
  AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0), Keyframe(2, 22)});
  ASSERT_EQ(curve.Length(), 2);
  EXPECT_EQ(curve[1].value, 22);  // of keys at one time, the last given stays
  EXPECT_EQ(curve.AddKey(1, 10), 1);
  EXPECT_EQ(curve.AddKey(1, 11), -1);
  // The returned index is the one after sorting: times 0, 1, 2 become 1, 2, 3.
  EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 30)), 2);
  EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 0)), -1);  // a key already sits there: nothing moves
  EXPECT_EQ(curve[0].time, 1);
  curve.RemoveKey(0);
  EXPECT_EQ(curve.Length(), 2);
  EXPECT_THROW(curve.RemoveKey(5), IndexError);
  EXPECT_THROW(curve.AddKey(NAN, 1), ArgumentError);
}

TEST(AnimationCurveTest, ReadsFromJsonInEitherForm) {
  CurveHolder holder;
  JsonBindContext context;
  ReadJsonFields(
      Type::Of<CurveHolder>(), &holder,
      Json::parse(R"({"Curve": {"Keys": [{"time": 2, "value": 1}, {"time": 0, "value": 0, "outTangent": 0.5}],
                                           "PostWrapMode": "Loop"}})"),
      context);
  ASSERT_EQ(holder.Curve.Length(), 2);
  EXPECT_EQ(holder.Curve[0].outTangent, 0.5f);
  EXPECT_EQ(holder.Curve.PostWrapMode(), CurveWrapMode::Loop);

  ReadJsonFields(Type::Of<CurveHolder>(), &holder, Json::parse(R"({"Curve": [{"time": 0, "value": 3}]})"), context);
  EXPECT_EQ(holder.Curve.Evaluate(1), 3);

  // A number for a curve, a text for a time and an unknown key must each raise an error.
  for (const char* bad : {R"({"Curve": 5})", R"({"Curve": {"Keys": [{"time": "x"}]}})", R"({"Curve": {"Speed": 1}})"}) {
    EXPECT_THROW(ReadJsonFields(Type::Of<CurveHolder>(), &holder, Json::parse(bad), context), FormatError) << bad;
  }
}

}  // namespace
}  // namespace hull::engine
