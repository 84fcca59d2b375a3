/*
 * Swings a striker's trail through known poses, one frame at a time, and checks the arc it
 * samples, the ribbon mesh it builds, the draws it issues and its states. Begin starts a strike
 * and records the first knot, and each StepTo moves the blade and records another. The knots form
 * the arc, the arc is sampled into segments, and the segments become the vertex pairs that are
 * drawn. A pose has to be set before the frame that records it, and the arc is read only after
 * Begin.
 */
#include "Tests/Melee/Skill/MeleeFixture.h"

#include "Melee/Runtime/Classes/Trail/Trail.h"
#include "Melee/Runtime/Components/Striker.h"
#include "Melee/Runtime/DataAssets/Skill.h"

#include "Framework/Properties/PropertyGetGameObject.h"

#include "Engine/Rendering/Graphics.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Veltrane::Runtime::Melee::Testing
{
    namespace
    {
        // A striker on its own object at the origin, edges 0.5 apart across X, drawn with a
        // translucent material.
        class TrailTest : public MeleeTest
        {
        protected:
            void SetUp() override
            {
                blade = &scene.CreateGameObject("Blade");
                striker = &blade->AddComponent<Striker>();
                material = std::make_shared<Engine::Material>();
                material->SetColor({1.0f, 1.0f, 1.0f, 0.8f});
                striker->Trail().SetMaterial(material);
                Step();
            }

            Trail& GetTrail() { return striker->Trail(); }
            const TrailArc& Arc() { return *striker->Trail().Arc(); }
            const Engine::Graphics& Graphics() { return scene.Service<Engine::Graphics>(); }
            void MoveTo(const Engine::Vector3& position) { blade->GetTransform().SetLocalPosition(position); }
            // Begins at the blade's pose and records the first knot.
            void Begin(std::shared_ptr<Skill> skill = nullptr)
            {
                striker->OnBegin(nullptr, std::move(skill));
                Step();
            }
            // Moves to `position` and records a knot there.
            void StepTo(const Engine::Vector3& position)
            {
                MoveTo(position);
                Step();
            }

            Engine::GameObject* blade = nullptr;
            Striker* striker = nullptr;
            std::shared_ptr<Engine::Material> material;
        };

        TEST_F(TrailTest, AStraightSwingIsAFlatStripFromTheOldestSampleToTheNewestKnot)
        {
            GetTrail().SetQuads(4);
            Begin();
            for (int i = 1; i <= 4; ++i) StepTo({0.0f, 0.0f, 0.25f * static_cast<float>(i)});
            ASSERT_EQ(GetTrail().GetState(), Trail::State::Running);

            // A history of length 1 in 4 quads: samples at 0, 0.25, 0.5, 0.75, then the last knot.
            const TrailMesh& mesh = *GetTrail().Mesh();
            ASSERT_EQ(mesh.Vertices().size(), 10u);
            // Each sample gives a pair of vertices, the edge at +X first and the one at -X second.
            // The texture runs from u = 0 at the oldest pair to u = 1 at the newest, with v = 1 on
            // the first edge and 0 on the second.
            for (size_t k = 0; k < 5; ++k)
            {
                SCOPED_TRACE(k);
                const float z = 0.25f * static_cast<float>(k);
                EXPECT_NEAR(glm::distance(mesh.Vertices()[2 * k], Engine::Vector3(0.25f, 0.0f, z)), 0.0f, 1e-5f);
                EXPECT_NEAR(glm::distance(mesh.Vertices()[2 * k + 1], Engine::Vector3(-0.25f, 0.0f, z)), 0.0f, 1e-5f);
                EXPECT_EQ(mesh.Textures()[2 * k], Engine::Vector2(0.25f * static_cast<float>(k), 1.0f));
                EXPECT_EQ(mesh.Textures()[2 * k + 1], Engine::Vector2(0.25f * static_cast<float>(k), 0.0f));
            }
            // Quad k joins the pairs at 2k and 2k + 2 and is cut into (2k, 2k+1, 2k+3) and (2k,
            // 2k+3, 2k+2). For k = 1 that is 2, 3, 5 and 2, 5, 4. Four quads give 24 indices,
            // hence the 8 triangles drawn below.
            const std::vector<int32_t> strip{0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4, 4, 5, 7, 4, 7, 6, 6, 7, 9, 6, 9, 8};
            EXPECT_EQ(mesh.Triangles(), strip);

            ASSERT_EQ(Graphics().Draws().size(), 1u) << "one direct draw per trail per frame";
            EXPECT_EQ(Graphics().Draws()[0].Triangles, 8u);
            EXPECT_EQ(Graphics().Draws()[0].Material, material);
            EXPECT_EQ(Graphics().Draws()[0].OverrideColor, (Engine::Color{1.0f, 1.0f, 1.0f, 0.8f}));
        }

        TEST_F(TrailTest, SamplesSpreadTheQuadsOverTheWholeHistoryAndShowOnlyItsLastLength)
        {
            struct Case
            {
                float total;
                size_t samples;
                float first;
                float step;
            };
            // Length 2 and 32 quads.
            const Case cases[] = {{1.0f, 32, 0.0f, 1.0f / 32.0f}, {4.0f, 16, 2.0f, 0.125f}};
            // Samples lie total / 32 apart. A history of 1 fits in the visible length, so all 32
            // samples from 0 to 31/32 are used. A history of 4 has them 0.125 apart and shows only
            // the part from 2 on, which leaves 16, the last at 3.875.
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.total);
                // The second case runs on the same striker, so the blade has to be back at the
                // origin before Begin. Begin also has to discard the first history, or the total
                // would not be 4.
                MoveTo(Engine::Vector3(0.0f));
                Begin();
                StepTo({0.0f, 0.0f, c.total});
                EXPECT_EQ(Arc().Total(), c.total);
                ASSERT_EQ(Arc().Samples().size(), c.samples);
                for (size_t k = 0; k < c.samples; ++k)
                {
                    const float s = c.first + c.step * static_cast<float>(k);
                    EXPECT_NEAR(Arc().Samples()[k].Ratio, s / c.total, 1e-5f) << k;
                    // There are two knots, 0 at the start and 1 at the end. A sample exactly on
                    // the first knot has index 0, and one past it has the index of the knot ahead.
                    EXPECT_EQ(Arc().Samples()[k].Index, s > 0.0f ? 1 : 0) << k;
                }
                EXPECT_EQ(GetTrail().Segments().size(), c.samples + 1) << "the samples, then the last knot";
            }
        }

        TEST_F(TrailTest, AStoppedTrailFadesOverItsFadeTimeThenDrawsNothing)
        {
            Begin();
            for (int i = 1; i <= 8; ++i) StepTo({0.0f, 0.0f, 0.125f * static_cast<float>(i)});
            const size_t running = Arc().Samples().size();
            ASSERT_EQ(running, 32u);

            striker->OnStop();
            EXPECT_EQ(GetTrail().GetState(), Trail::State::Fading);
            striker->OnStop();
            EXPECT_EQ(GetTrail().GetState(), Trail::State::Fading) << "a second stop changes nothing";
            // Half visibility after 0.075 seconds means a linear fade of 0.15. Only half of the
            // swing's length of 1 is then sampled, about 16 of the 32 samples, and the alpha drops
            // from 0.8 to 0.4.
            scene.Step(0.075f);
            EXPECT_NEAR(GetTrail().Visibility(), 0.5f, 1e-4f);
            EXPECT_NEAR(static_cast<float>(Arc().Samples().size()), static_cast<float>(running) / 2.0f, 1.0f)
                << "half the visible length is sampled";
            ASSERT_TRUE(Graphics().Draws()[0].OverrideColor.has_value());
            EXPECT_NEAR(Graphics().Draws()[0].OverrideColor->a, 0.4f, 1e-4f);

            // Well past the end: the clamped visibility, never a negative alpha.
            scene.Step(0.25f);
            EXPECT_EQ(GetTrail().GetState(), Trail::State::Inactive);
            ASSERT_EQ(Graphics().Draws().size(), 1u) << "the last frame of the fade is still drawn";
            EXPECT_EQ(Graphics().Draws()[0].Triangles, 0u);
            EXPECT_EQ(Graphics().Draws()[0].OverrideColor->a, 0.0f);
            ASSERT_EQ(GetTrail().Mesh()->Textures().size(), 2u) << "only the last knot is left";
            EXPECT_EQ(GetTrail().Mesh()->Textures()[0], Engine::Vector2(0.0f, 1.0f)) << "a lone pair sits at u = 0, never 0 / 0";
            const int64_t draws = Graphics().TotalDraws();
            Step();
            EXPECT_EQ(Graphics().TotalDraws(), draws) << "an inactive trail draws nothing";
            striker->OnStop();
            EXPECT_EQ(GetTrail().GetState(), Trail::State::Inactive);
        }

        TEST_F(TrailTest, ASkillOverridesTheTrailWithinTheirBounds)
        {
            struct Case
            {
                const char* name;
                bool active;
                OptionalValue<int32_t> quads;
                OptionalValue<float> length;
                int32_t expectedQuads;
                float expectedLength;
            };
            const Case cases[] = {
                {"no override", true, {false, 8}, {false, 5.0f}, 32, 2.0f},
                {"negative quads count as none", true, {true, -5}, {true, 0.0f}, 0, 0.001f},
                {"quads are capped", true, {true, 1 << 20}, {true, 3.0f}, Trail::MAX_QUADS, 3.0f},
                {"switched off", false, {false, 8}, {false, 5.0f}, 32, 2.0f},
            };
            // The flag in an override says whether its value is used, so {false, 8} leaves the 32
            // quads in place. Used values are clamped: -5 quads become 0 and a length of 0 becomes
            // 0.001. The last row follows one that set the cap and a length of 3, so its 32 and 2
            // also show that overrides do not outlive their skill.
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.name);
                auto skill = std::make_shared<Skill>();
                skill->MutableTrail().SetIsActive(c.active);
                skill->MutableTrail().SetQuads(c.quads);
                skill->MutableTrail().SetLength(c.length);
                MoveTo(Engine::Vector3(0.0f));
                Begin(skill);
                StepTo({0.0f, 0.0f, 1.0f});
                EXPECT_EQ(GetTrail().Quads(), c.expectedQuads);
                EXPECT_EQ(GetTrail().Length(), c.expectedLength);
                EXPECT_EQ(GetTrail().GetState(), c.active ? Trail::State::Running : Trail::State::Inactive);
                if (c.active && c.expectedQuads == 0) { EXPECT_EQ(Arc().Samples().size(), 1u) << "no quads give one sample"; }
                // Back to inactive for the next row.
                striker->OnStop();
                // This outlasts the whole fade, so the trail is inactive before the next Begin and
                // the last row can tell a trail that stays off from one left running.
                scene.Step(0.25f);
            }
        }

        TEST_F(TrailTest, TheNewestSectionContinuesAConstantTurnOnItsCircle)
        {
            const float turn = glm::radians(10.0f);
            const auto onCircle = [&](int k) {
                return Engine::Vector3(std::cos(turn * static_cast<float>(k)), 0.0f, std::sin(turn * static_cast<float>(k)));
            };
            // The points lie 10 degrees apart on a unit circle. The last step is turned by the
            // angle between the two given steps, so the points at 0, 10 and 20 degrees lead to the
            // one at 30.
            const Engine::Vector3 next = TrailArc::Extrapolate(onCircle(0), onCircle(1), onCircle(2));
            EXPECT_NEAR(glm::distance(next, onCircle(3)), 0.0f, 1e-5f);

            const Engine::Vector3 straight = TrailArc::Extrapolate({0, 0, 0}, {1, 0, 0}, {2, 0, 0});
            EXPECT_EQ(straight, Engine::Vector3(3.0f, 0.0f, 0.0f)) << "parallel steps give no turn";
            // The steps are +1 and -1, a half turn. Another half turn makes the next step +1
            // again, so the point goes from 0 back to 1 and not on to -1.
            const Engine::Vector3 back = TrailArc::Extrapolate({0, 0, 0}, {1, 0, 0}, {0, 0, 0});
            EXPECT_EQ(back, Engine::Vector3(1.0f, 0.0f, 0.0f)) << "a reversal repeats itself";
            const Engine::Vector3 still = TrailArc::Extrapolate({0, 0, 0}, {0, 0, 0}, {1, 0, 0});
            EXPECT_EQ(still, Engine::Vector3(2.0f, 0.0f, 0.0f));
        }

        TEST_F(TrailTest, ALongStrikeKeepsItsMemoryBoundedAndItsRibbonWhereTheWholeHistoryPutsIt)
        {
            Begin();
            const float speed = 0.1f;
            for (int i = 1; i <= 400; ++i) StepTo({0.0f, 0.0f, speed * static_cast<float>(i)});
            EXPECT_GT(Arc().DroppedKnots(), 300u);
            EXPECT_LT(Arc().KnotCount(), 40u) << "knots wholly before the visible part are dropped";
            const float total = Arc().Total();
            EXPECT_NEAR(total, 40.0f, 1e-3f) << "their length still counts";
            // On a straight path the ribbon lies at each sample's arc position.
            const std::vector<TrailArc::Segment>& segments = GetTrail().Segments();
            ASSERT_FALSE(segments.empty());
            // The spacing comes from the whole length, dropped knots included: 40 / 32 = 1.25. The
            // samples then lie at 38 and 39.25, and the last knot at 40 closes the ribbon. Spacing
            // taken from the kept knots alone would shift them.
            const float step = total / 32.0f;
            for (size_t k = 0; k + 1 < segments.size(); ++k)
                EXPECT_NEAR(segments[k].A.z, total - 2.0f + step * static_cast<float>(k), 1e-3f) << k;
            EXPECT_EQ(segments.back().A.z, speed * 400.0f);
        }

        TEST_F(TrailTest, ABladeHeldStillMidStrikeKeepsItsMemoryBoundedAndItsRibbon)
        {
            // A swing, a rest of `frames` frames (a paused game keeps the strike running), a swing on.
            const auto swing = [&](int frames, size_t& knotsAtRest) {
                MoveTo(Engine::Vector3(0.0f));
                Begin();
                for (int i = 1; i <= 3; ++i) StepTo({0.0f, 0.0f, 0.25f * static_cast<float>(i)});
                Step(frames);
                knotsAtRest = Arc().KnotCount();
                // The whole path is about 1.56 long, inside the visible length of 2, so no knot
                // falls out of view and the count stays low only if still frames leave none
                // behind. The rise in Y bends the path at the rest, where extra knots could change
                // the curve.
                for (int i = 4; i <= 6; ++i) StepTo({0.0f, 0.1f * static_cast<float>(i - 3), 0.25f * static_cast<float>(i)});
                // Returned as a copy, since the next swing refills the trail's own segments.
                return GetTrail().Segments();
            };
            size_t shortRest = 0, longRest = 0;
            const std::vector<TrailArc::Segment> brief = swing(2, shortRest);
            const std::vector<TrailArc::Segment> held = swing(600, longRest);
            EXPECT_LE(longRest, shortRest) << "a rest adds no knots beyond what the ribbon uses";
            ASSERT_EQ(held.size(), brief.size());
            for (size_t k = 0; k < held.size(); ++k)
            {
                EXPECT_EQ(held[k].A, brief[k].A) << k;
                EXPECT_EQ(held[k].B, brief[k].B) << k;
            }
        }

        TEST_F(TrailTest, AStopWithoutASectionStillStopsTheTrailAndAReEnabledStrikerStartsInactive)
        {
            Begin();
            StepTo({0.0f, 0.0f, 1.0f});
            striker->SetSection(Common::GetGameObjectNone::Create());
            striker->OnStop();
            EXPECT_EQ(GetTrail().GetState(), Trail::State::Fading);

            // No frame runs between these calls, so the trail turns inactive because of the switch
            // and not because its fade ran out.
            striker->SetEnabled(false);
            striker->SetEnabled(true);
            EXPECT_EQ(GetTrail().GetState(), Trail::State::Inactive);
        }
    }
}
