// Poses read as bone positions: the sampling of keys (ends, between, a backward jump), the
// skeleton's rules, and the content's bodies in their states — a walker's feet alternate, a
// rider sits astride the saddle, a swimmer lies level, a lion's jaw opens, and a cross-fade
// moves no bone further in a step than the two clips it blends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/PoseEvaluator.h"
#include "engine/render/Mesh.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {

Value keys(std::initializer_list<std::vector<float>> list) {
    std::vector<Value> out;
    for (const auto& k : list) {
        std::vector<Value> key;
        for (float f : k) key.emplace_back(f);
        out.emplace_back(std::move(key));
    }
    return out;
}

float yawOf(Quaternion q) { return (q * Vector3::forward()).x; }  // sin of the turn about y

TEST(Pose, KeysAreSampledWithTheEndsHeldAndInAnyOrderOfTimes) {
    // rotation about y:  0 deg at t=0 -> 90 deg at t=1 -> 90 deg held
    // translation:       (0,1,0) at t=0.5 -> (0,3,0) at t=1.5
    BoneTrack t = ValueTraits<BoneTrack>::from(std::vector<Value>{
        "Bone", keys({{0, 0, 0, 0}, {1, 0, 90, 0}}), keys({{0.5f, 0, 1, 0}, {1.5f, 0, 3, 0}})});
    ASSERT_EQ(t.fault, "");
    struct Case {
        float time, sinYaw, height;
    };
    // A backward jump (2 then 0.25) samples as any other time: sampling keeps no state.
    for (const Case& c : {Case{-1, 0, 1}, Case{0, 0, 1}, Case{0.5f, std::sin(45 * kDeg2Rad), 1}, Case{1, 1, 2},
                          Case{1.5f, 1, 3}, Case{2, 1, 3}, Case{0.25f, std::sin(22.5f * kDeg2Rad), 1}}) {
        EXPECT_NEAR(yawOf(t.rotationAt(c.time, {})), c.sinYaw, 1e-3f) << "t=" << c.time;
        EXPECT_NEAR(t.translationAt(c.time, {}).y, c.height, 1e-4f) << "t=" << c.time;
    }
    // A bone without keys keeps its rest.
    BoneTrack empty;
    EXPECT_EQ(empty.translationAt(0.3f, {1, 2, 3}), Vector3(1, 2, 3));
}

TEST(Pose, BadKeysAndBonesAreNamed) {
    struct Case {
        Value keys;
        const char* fault;
    };
    for (const Case& c : {Case{keys({{0, 1, 2}}), "rotation key 0 is not [time, x, y, z]"},
                          Case{keys({{1, 0, 0, 0}, {0.5f, 0, 0, 0}}), "rotation key 1 comes before the key ahead of it"}}) {
        BoneTrack t = ValueTraits<BoneTrack>::from(std::vector<Value>{"Knee", c.keys});
        EXPECT_EQ(t.fault, c.fault);
        AnimationClip clip;
        clip.bones = {t};
        ASSERT_EQ(clip.problems().size(), 1u);
        EXPECT_EQ(clip.problems()[0], std::string("bone track 'Knee': ") + c.fault);
    }
    struct Bones {
        std::vector<BoneDesc> bones;
        const char* error;
    };
    for (const Bones& c : {Bones{{{"Hips", "", {}}, {"Hips", "", {}}}, "bone 1 'Hips' is named twice"},
                           Bones{{{"Knee", "Thigh", {}}, {"Thigh", "", {}}}, "bone 'Knee' names parent 'Thigh', not listed before it"},
                           Bones{{{"", "", {}}}, "bone 0 has no name"}}) {
        std::string error;
        Skeleton s = Skeleton::fromDescs(c.bones, error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(s.size(), 0u);
    }
    Mesh m;
    m.setBones({{"Hips", "", {0, 1, 0}}});
    m.setParts({{"Box", {}, {}, Vector3::one(), 0, Color::white(), "Tail"}});
    ASSERT_EQ(m.problems().size(), 1u);
    EXPECT_EQ(m.problems()[0], "part 0: unknown bone 'Tail'");
}

// A built skeleton's chain: bones at their joints, a child turning with its parent.
TEST(Pose, LocalToModelFollowsTheParentChain) {
    std::string error;
    Skeleton s = Skeleton::fromDescs({{"Hip", "", {0, 1, 0}}, {"Knee", "Hip", {0, 0.5f, 0}}, {"Other", "", {2, 0, 0}}}, error);
    ASSERT_EQ(error, "");
    std::vector<BoneTransform> local = s.rest;
    local[0].rotation = Quaternion::euler(90, 0, 0);  // the hip swings the leg back
    std::vector<Matrix4x4> model(s.size());
    localToModel(s.parents, local, model);
    Vector3 knee = model[1].multiplyPoint3x4({});
    EXPECT_NEAR(knee.y, 1.0f, 1e-4f);
    EXPECT_NEAR(knee.z, -0.5f, 1e-4f);
    EXPECT_EQ(model[2].multiplyPoint3x4({}), Vector3(2, 0, 0));
    // At rest every skinning matrix is the identity: the built model draws as authored.
    localToModel(s.parents, s.rest, model);
    Vector3 p = (model[1] * s.inverseBind[1]).multiplyPoint3x4({0.3f, 0.2f, 0.1f});
    EXPECT_NEAR((p - Vector3(0.3f, 0.2f, 0.1f)).magnitude(), 0.0f, 1e-5f);
}

class ContentPose : public ::testing::Test {
protected:
    void SetUp() override { ContentLibrary::setCurrent(&lib_); }
    void TearDown() override { ContentLibrary::setCurrent(nullptr); }

    std::shared_ptr<Mesh> mesh(const std::string& name) {
        auto m = lib_.asset<Mesh>("Mesh", name);
        EXPECT_TRUE(m && m->hasBones()) << name;
        return m;
    }
    const AnimatorState* state(const std::string& controller, const std::string& name) {
        auto c = lib_.asset<AnimatorController>("AnimatorController", controller);
        EXPECT_TRUE(c) << controller;
        if (!c) return nullptr;
        controllers_.push_back(c);
        int i = c->stateIndex(name);
        EXPECT_GE(i, 0) << name;
        return i >= 0 ? &c->states[static_cast<size_t>(i)] : nullptr;
    }
    // A point fixed to a bone (given in model space at rest), where the pose puts it.
    Vector3 at(const Mesh& m, const std::vector<Matrix4x4>& model, const std::string& bone, Vector3 restPoint) {
        int b = m.skeleton->find(bone);
        EXPECT_GE(b, 0) << bone;
        return (model[static_cast<size_t>(b)] * m.skeleton->inverseBind[static_cast<size_t>(b)]).multiplyPoint3x4(restPoint);
    }

    ContentLibrary lib_{TENDAYS_CONTENT_DIR};
    PoseEvaluator poses_;
    std::vector<Matrix4x4> model_;
    std::vector<std::shared_ptr<AnimatorController>> controllers_;
};

const Vector3 kRightFoot{0.11f, 0.06f, 0.1f}, kLeftFoot{-0.11f, 0.06f, 0.1f};

TEST_F(ContentPose, AWalkersFeetAlternateAheadOfEachOtherThroughOneCycle) {
    auto body = mesh("SurvivorPlayerModel");
    const AnimatorState* walk = state("PlayerLocomotion", "Walk");
    ASSERT_TRUE(body && walk);
    int rightAhead = 0, leftAhead = 0;
    float widest = 0;
    const float length = walk->duration();
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(poses_.pose(*body, walk, length * static_cast<float>(i) / 20, nullptr, 0, 0, model_));
        float ahead = at(*body, model_, "RightShin", kRightFoot).z - at(*body, model_, "LeftShin", kLeftFoot).z;
        widest = std::max(widest, std::abs(ahead));
        if (ahead > 0.15f) rightAhead++;
        if (ahead < -0.15f) leftAhead++;
        // Feet stay at the ground's height, give or take a lifted toe.
        EXPECT_LT(at(*body, model_, "RightShin", kRightFoot).y, 0.3f);
    }
    EXPECT_GE(rightAhead, 4);
    EXPECT_GE(leftAhead, 4);
    EXPECT_GT(widest, 0.3f);
}

TEST_F(ContentPose, ARiderSitsOnTheSaddleWithAFootEachSideOfTheHorse) {
    auto body = mesh("SurvivorPlayerModel");
    auto horse = mesh("HorseModel");
    const AnimatorState* ride = state("PlayerLocomotion", "Ride");
    ASSERT_TRUE(body && horse && ride);
    // The rider's feet-origin sits 0.2 below the horse's back point (1.5 over its hooves).
    const Vector3 seat{0, 1.3f, -0.1f};
    const Bounds h = horse->bounds();
    const float backTop = 1.17f + 0.36f, halfWidth = 0.31f;  // the barrel: a capsule 0.62 across at 1.17
    ASSERT_TRUE(poses_.pose(*body, ride, 0.3, nullptr, 0, 0, model_));
    Vector3 hips = at(*body, model_, "Hips", {0, 0.95f, 0}) + seat;
    EXPECT_NEAR(hips.y, backTop, 0.12f);
    EXPECT_LT(std::abs(hips.x), 0.05f);
    Vector3 right = at(*body, model_, "RightShin", kRightFoot) + seat;
    Vector3 left = at(*body, model_, "LeftShin", kLeftFoot) + seat;
    EXPECT_GT(right.x, halfWidth);
    EXPECT_LT(left.x, -halfWidth);
    // Down the flanks, not out sideways or forward of the chest.
    EXPECT_LT(right.y, 1.17f);
    EXPECT_LT(left.y, 1.17f);
    EXPECT_LT(right.z, h.max().z);
}

TEST_F(ContentPose, ASwimmerLiesLevelHeadFirst) {
    auto body = mesh("SurvivorPlayerModel");
    const AnimatorState* swim = state("PlayerLocomotion", "Swim");
    ASSERT_TRUE(body && swim);
    for (float t : {0.0f, 0.5f, 1.1f}) {
        ASSERT_TRUE(poses_.pose(*body, swim, t, nullptr, 0, 0, model_));
        Vector3 head = at(*body, model_, "Head", {0, 1.64f, 0});
        Vector3 hips = at(*body, model_, "Hips", {0, 0.95f, 0});
        Vector3 feet = (at(*body, model_, "RightShin", kRightFoot) + at(*body, model_, "LeftShin", kLeftFoot)) * 0.5f;
        EXPECT_LT(std::abs(head.y - hips.y), 0.2f) << t;
        EXPECT_LT(std::abs(feet.y - hips.y), 0.25f) << t;
        EXPECT_GT(head.z - feet.z, 1.3f) << t;
    }
}

TEST_F(ContentPose, AHorseTurningOnTheSpotLeadsWithItsHead) {
    auto horse = mesh("HorseModel");
    ASSERT_TRUE(horse);
    const Vector3 muzzle{0, 1.8f, 1.45f};
    struct Case {
        const char* state;
        float side;  // where the muzzle goes: +1 right, -1 left, 0 ahead
    };
    for (Case c : {Case{"Idle", 0}, Case{"TurnRight", 1}, Case{"TurnLeft", -1}}) {
        const AnimatorState* s = state("HorseLocomotion", c.state);
        ASSERT_TRUE(s) << c.state;
        for (float t : {0.0f, 0.3f, 0.7f}) {
            ASSERT_TRUE(poses_.pose(*horse, s, t, nullptr, 0, 0, model_));
            const float x = at(*horse, model_, "Head", muzzle).x;
            if (c.side == 0) EXPECT_LT(std::abs(x), 0.15f) << c.state << " " << t;
            else EXPECT_GT(x * c.side, 0.2f) << c.state << " " << t;
        }
    }
}

TEST_F(ContentPose, ABitingLionsJawOpens) {
    auto lion = mesh("LionModel");
    const AnimatorState* bite = state("PredatorAnimator", "Bite");
    const AnimatorState* idle = state("PredatorAnimator", "Idle");
    ASSERT_TRUE(lion && bite && idle);
    const Vector3 chin{0, 0.88f, 1.23f}, nose{0, 1.03f, 1.26f};  // the jaw's front, the muzzle's
    auto gap = [&]() { return (at(*lion, model_, "Head", nose) - at(*lion, model_, "Jaw", chin)).magnitude(); };
    ASSERT_TRUE(poses_.pose(*lion, idle, 0.5, nullptr, 0, 0, model_));
    const float closed = gap();
    float widest = 0;
    for (int i = 0; i <= 16; ++i) {
        ASSERT_TRUE(poses_.pose(*lion, bite, bite->duration() * static_cast<float>(i) / 16, nullptr, 0, 0, model_));
        widest = std::max(widest, gap());
    }
    EXPECT_GT(widest, closed + 0.08f);
}

// The shark's bite is a clip player's clip: laid over the swim on the bones it moves.
TEST_F(ContentPose, ASharksBiteOpensItsJawOverItsSwim) {
    auto shark = mesh("SharkModel");
    auto bite = lib_.asset<AnimationClip>("AnimationClip", "PA_SharkBiteClip");
    const AnimatorState* swim = state("SharkSwim", "Swim");
    ASSERT_TRUE(shark && bite && swim);
    Runtime rt;
    GameObject* go = rt.scene().createObject("shark");
    auto* player = go->addComponent<ClipPlayer>();
    player->playAutomatically = false;
    player->clips = {bite};
    const Vector3 chin{0, -0.2f, 1.62f}, tail{0, 0.02f, -2.0f};
    auto* swimmer = go->addComponent<Animator>();
    swimmer->setController(lib_.asset<AnimatorController>("AnimatorController", "SharkSwim"));
    swimmer->advance(0.4f);
    ASSERT_TRUE(poses_.evaluate(swimmer, player, *shark, model_));
    const Vector3 closed = at(*shark, model_, "Jaw", chin), swept = at(*shark, model_, "TailFin", tail);
    ASSERT_TRUE(player->play("PA_SharkBiteClip"));
    player->advance(0.25f);
    ASSERT_TRUE(poses_.evaluate(swimmer, player, *shark, model_));
    EXPECT_LT(at(*shark, model_, "Jaw", chin).y, closed.y - 0.1f);          // open
    EXPECT_LT((at(*shark, model_, "TailFin", tail) - swept).magnitude(), 1e-4f);  // still swimming
}

TEST_F(ContentPose, ACrowsWingsBeatTogetherUpAndDown) {
    auto crow = mesh("CrowModel");
    const AnimatorState* fly = state("CrowFlight", "Fly");
    ASSERT_TRUE(crow && fly);
    float lowest = 1, highest = -1;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(poses_.pose(*crow, fly, fly->duration() * static_cast<float>(i) / 8, nullptr, 0, 0, model_));
        Vector3 right = at(*crow, model_, "RightWingTip", {0.6f, 0.1f, 0}), left = at(*crow, model_, "LeftWingTip", {-0.6f, 0.1f, 0});
        EXPECT_NEAR(right.y, left.y, 1e-3f) << i;
        EXPECT_NEAR(right.x, -left.x, 1e-3f) << i;
        lowest = std::min(lowest, right.y);
        highest = std::max(highest, right.y);
    }
    EXPECT_GT(highest - lowest, 0.3f);
}

TEST_F(ContentPose, CrossFadesMoveNoBoneFurtherInAStepThanTheClipsDo) {
    auto body = mesh("SurvivorPlayerModel");
    const AnimatorState* walk = state("PlayerLocomotion", "Walk");
    const AnimatorState* run = state("PlayerLocomotion", "Run");
    const AnimatorState* swing = state("PlayerLocomotion", "Swing");
    ASSERT_TRUE(body && walk && run && swing);
    const double step = 1.0 / 60;
    const float fade = 0.25f;
    struct Case {
        const AnimatorState *from, *to;
    };
    auto positions = [&](const AnimatorState* now, double t, const AnimatorState* before, float blend) {
        poses_.pose(*body, now, t, before, 0.4, blend, model_);
        std::vector<Vector3> out;
        for (const Matrix4x4& m : model_) out.push_back(m.multiplyPoint3x4({}));
        return out;
    };
    for (const Case& c : {Case{walk, run}, Case{run, swing}, Case{swing, walk}}) {
        // The fade starts exactly where the state it leaves was.
        std::vector<Vector3> last = positions(c.to, 0, c.from, fade), from = positions(c.from, 0.4, nullptr, 0);
        for (size_t b = 0; b < last.size(); ++b) EXPECT_LT((last[b] - from[b]).magnitude(), 1e-4f);
        // Each step moves a bone by what the clips move it, plus its share of the gap between them.
        for (double t = step; t <= fade + 2 * step; t += step) {
            std::vector<Vector3> now = positions(c.to, t, c.from, fade);
            std::vector<Vector3> a0 = positions(c.from, 0.4 + t - step, nullptr, 0), a1 = positions(c.from, 0.4 + t, nullptr, 0);
            std::vector<Vector3> b0 = positions(c.to, t - step, nullptr, 0), b1 = positions(c.to, t, nullptr, 0);
            for (size_t b = 0; b < now.size(); ++b) {
                const float own = std::max((a1[b] - a0[b]).magnitude(), (b1[b] - b0[b]).magnitude());
                const float share = (b1[b] - a1[b]).magnitude() * static_cast<float>(step) / fade;
                EXPECT_LE((now[b] - last[b]).magnitude(), 1.5f * (own + share) + 1e-3f)
                    << body->skeleton->names[b] << " at " << t;
            }
            last = now;
        }
    }
    // A cut without a fade is what this rules out: the first step would jump the whole gap.
    std::vector<Vector3> cut = positions(run, 0, walk, 0), from = positions(walk, 0.4, nullptr, 0);
    float jump = 0;
    for (size_t b = 0; b < cut.size(); ++b) jump = std::max(jump, (cut[b] - from[b]).magnitude());
    EXPECT_GT(jump, 0.1f);
}

}  // namespace
}  // namespace engine
