/*
 * Drives an AdsManager through the recorded advertising and analytics services of a scene and
 * checks what it shows, logs and holds back. A test scripts the service answers, calls the
 * manager, moves the clock in frames of 1/64 s and then reads shown counts, analytics events and
 * scene records. SetUp prepares the load answers and the manager but steps no frame, so several
 * tests call the manager before its first frame. The last two tests need control over the
 * manager's first frame and therefore build scenes of their own, with their own services.
 */
#include "Tests/AppShell/AppShellFixture.h"

#include "AppShell/AdsManager.h"

#include "Engine/Services/Advertising.h"
#include "Engine/Services/Analytics.h"

#include <gtest/gtest.h>

namespace Veltrane::Runtime::AppShell::Testing
{
    namespace
    {
        class AdsManagerTest : public AppShellFixture
        {
        protected:
            void SetUp() override
            {
                Ads().AnswerLoad(Engine::AdPlacement::Interstitial, true);
                Ads().AnswerLoad(Engine::AdPlacement::AppOpen, true);
                Ads().AnswerLoad(Engine::AdPlacement::RewardedVideo, true);
                manager = &Add<AdsManager>("Ads");
            }

            Engine::RecordedAdvertising& Ads() { return scene.Service<Engine::RecordedAdvertising>(); }
            Engine::RecordedAnalytics& Analytics() { return scene.Service<Engine::RecordedAnalytics>(); }

            // Collects the value of the first parameter of each ad_shown event, in the order
            // logged. It relies on ad_type being that first parameter, and an ad_shown event
            // without parameters is passed over.
            std::vector<std::string> AdTypes()
            {
                std::vector<std::string> types;
                for (const Engine::AnalyticsEvent& event : scene.Service<Engine::RecordedAnalytics>().Events())
                    if (event.Name == "ad_shown" && !event.Parameters.empty()) types.push_back(event.Parameters[0].Value);
                return types;
            }

            // Set in SetUp and owned by the scene, so it must not be used once a test has
            // destroyed the component.
            AdsManager* manager = nullptr;
        };

        TEST_F(AdsManagerTest, InterstitialAndRewardedRequestsAreGuardedForTwoSecondsOfScaledTime)
        {
            struct Case
            {
                const char* Name;
                Engine::AdPlacement Placement;
            };
            const std::vector<Case> cases = {
                {"interstitial", Engine::AdPlacement::Interstitial},
                {"rewarded video", Engine::AdPlacement::RewardedVideo},
            };
            for (const Case& c : cases)
            {
                const float start = Engine::Time::GameTime();
                std::vector<int> shown;
                // The first request shows an advert and starts the guard; the one at the same
                // instant and the one at 1.9 fall inside it, and 2.1 is past its end, which gives
                // the counts 1, 1, 1, 2. StepTo halts on whole frames: 1.9 becomes 122 / 64 =
                // 1.90625 and 2.1 becomes 135 / 64 = 2.109375, still on either side of 2.
                for (float at : {0.0f, 0.0f, 1.9f, 2.1f})
                {
                    StepTo(start + at);
                    if (c.Placement == Engine::AdPlacement::Interstitial)
                        manager->ShowInterstitial();
                    else
                        manager->ShowRewardedVideo();
                    shown.push_back(Ads().ShownCount(c.Placement));
                }
                EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 2})) << c.Name;
                StepTo(Engine::Time::GameTime() + 2.0f);
            }
        }

        TEST_F(AdsManagerTest, ATimeScaleOfZeroHoldsTheGuard)
        {
            manager->ShowInterstitial();
            Engine::Time::SetTimeScale(0.0f);
            Step(64 * 5);
            manager->ShowInterstitial();
            EXPECT_TRUE(manager->InterstitialShown());
            // The scale has to be back at 1 before StepTo, which would loop for ever on a clock
            // that does not move.
            Engine::Time::SetTimeScale(1.0f);
            StepTo(2.0f);
            manager->ShowInterstitial();
            EXPECT_EQ(Ads().ShownCount(Engine::AdPlacement::Interstitial), 2);
        }

        TEST_F(AdsManagerTest, DeactivatingTheManagerDuringAGuardClearsIt)
        {
            manager->ShowInterstitial();
            manager->ShowRewardedVideo();
            StepTo(1.0f);
            // Deactivating the object ends both guards after one of their two seconds, so the next
            // requests are shown at once and the counts reach 2.
            manager->GetGameObject().SetActive(false);
            manager->GetGameObject().SetActive(true);
            EXPECT_FALSE(manager->InterstitialShown());
            EXPECT_FALSE(manager->RewardedVideoShown());
            manager->ShowInterstitial();
            manager->ShowRewardedVideo();
            EXPECT_EQ(Ads().ShownCount(Engine::AdPlacement::Interstitial), 2);
            EXPECT_EQ(Ads().ShownCount(Engine::AdPlacement::RewardedVideo), 2);
            // The new guards last their own two seconds.
            StepTo(2.5f);
            // The first guards would have ended at 2.0 and the new ones end at 1.0 + 2.0 = 3.0. A
            // check at 2.5 therefore catches a leftover routine of the first guards clearing the
            // new flag.
            EXPECT_TRUE(manager->InterstitialShown());
            StepTo(3.0f);
            EXPECT_FALSE(manager->InterstitialShown());
        }

        TEST_F(AdsManagerTest, DisablingTheManagerAloneKeepsItsGuardsForTheirTwoSeconds)
        {
            // The guard routines belong to the object, which stays active: they still clear on time.
            manager->ShowInterstitial();
            manager->ShowRewardedVideo();
            StepTo(1.0f);
            manager->SetEnabled(false);
            manager->SetEnabled(true);
            EXPECT_TRUE(manager->InterstitialShown());
            EXPECT_TRUE(manager->RewardedVideoShown());
            manager->ShowInterstitial();
            manager->ShowRewardedVideo();
            EXPECT_EQ(Ads().ShownCount(Engine::AdPlacement::Interstitial), 1);
            EXPECT_EQ(Ads().ShownCount(Engine::AdPlacement::RewardedVideo), 1);
            StepTo(2.1f);
            EXPECT_FALSE(manager->InterstitialShown());
            EXPECT_FALSE(manager->RewardedVideoShown());

            // Its object deactivated while it is disabled ends the routines: the guards go with them.
            manager->ShowInterstitial();
            manager->ShowRewardedVideo();
            // Disabled first, so the deactivation meets a manager that is already off. It stays
            // disabled afterwards, and the requests below are still shown.
            manager->SetEnabled(false);
            manager->GetGameObject().SetActive(false);
            manager->GetGameObject().SetActive(true);
            manager->ShowInterstitial();
            manager->ShowRewardedVideo();
            // One advert from the start, one after the guards ran out, one after the deactivation.
            EXPECT_EQ(Ads().ShownCount(Engine::AdPlacement::Interstitial), 3);
            EXPECT_EQ(Ads().ShownCount(Engine::AdPlacement::RewardedVideo), 3);
        }

        TEST_F(AdsManagerTest, ARewardRaisesTheSceneEventBeforeTheAnalyticsEvent)
        {
            Wire(manager->onRewardedVideoCompleted, "Player");
            // The reward comes half a second after the video is shown, so the check right after
            // the call proves that ad_shown is logged with the reward and not with the request.
            Ads().SetRewardedAnswer(true, 0.5f);
            manager->ShowRewardedVideo();
            EXPECT_TRUE(AdTypes().empty());
            StepTo(0.5f);
            std::vector<std::string> order;
            // Keeps the records of these two kinds in the order they were made and drops the rest,
            // so the comparison tests their order and number alone.
            for (const Engine::SceneRecord& record : scene.Records())
                if (record.Category == "scene-event" || record.Text.starts_with("event ad_shown"))
                    order.push_back(record.Category);
            EXPECT_EQ(order, (std::vector<std::string>{"scene-event", "analytics"}));
            EXPECT_EQ(AdTypes(), (std::vector<std::string>{"RewardedVideo"}));
        }

        TEST_F(AdsManagerTest, AVideoWithoutItsRewardRaisesNothingButStillStartsTheGuard)
        {
            // Without a wired call a raised event would leave no scene-event record, and the
            // emptiness check below would prove nothing.
            Wire(manager->onRewardedVideoCompleted, "Player");
            Ads().SetRewardedAnswer(false, 0.0f);
            manager->ShowRewardedVideo();
            EXPECT_TRUE(Texts("scene-event").empty());
            EXPECT_TRUE(AdTypes().empty());
            EXPECT_TRUE(manager->RewardedVideoShown());
        }

        TEST_F(AdsManagerTest, ARewardArrivingAfterTheManagerIsGoneIsDropped)
        {
            Wire(manager->onRewardedVideoCompleted, "Player");
            Ads().SetRewardedAnswer(true, 1.0f);
            manager->ShowRewardedVideo();
            Engine::Object::Destroy(manager);
            StepTo(1.5f);
            // The service did deliver the reward at 1.0, so the missing scene event and analytics
            // event mean that it was dropped on the manager's side.
            EXPECT_EQ(Count("ads", "rewarded video ends with its reward"), 1);
            EXPECT_TRUE(Texts("scene-event").empty());
            EXPECT_TRUE(AdTypes().empty());
        }

        TEST_F(AdsManagerTest, EveryAdvertShownIsLoggedWithItsTypeAndTheTimeInTheDeviceCulture)
        {
            Device().SetCulture({"M/d/yyyy", "h:mm:ss tt"});
            // Three seconds into the game the device clock reads 12:00:03 AM, the hour 12 being
            // midnight in the h and tt pattern.
            StepTo(3.0f);
            manager->ShowBanner();
            manager->ShowBanner();
            manager->ShowMRec();
            manager->ShowAppOpen();
            manager->ShowAppOpen();
            manager->HideBanner();
            manager->HideMRec();
            // Banners and app-open adverts have no guard: a repeated request is logged again. The
            // two hide calls add no event.
            EXPECT_EQ(AdTypes(), (std::vector<std::string>{"Banner", "Banner", "MRec", "AppOpen", "AppOpen"}));
            const Engine::AnalyticsEvent& event = Analytics().Events().front();
            EXPECT_EQ(event.Parameters, (std::vector<Engine::AnalyticsParameter>{{"ad_type", "Banner"},
                                                                                  {"timestamp", "1/1/2026 12:00:03 AM"}}));
            for (const char* call : {"show banner at TopRight, Adaptive size", "show medium rectangle at BottomRight",
                                     "hide banner", "hide medium rectangle"})
                EXPECT_GE(Count("ads", call), 1) << call;
        }

        TEST_F(AdsManagerTest, UnavailableAdvertsDoNothingAndStartNoGuard)
        {
            Ads().AnswerLoad(Engine::AdPlacement::Interstitial, false);
            Ads().AnswerLoad(Engine::AdPlacement::AppOpen, false);
            manager->ShowInterstitial();
            manager->ShowAppOpen();
            EXPECT_FALSE(manager->InterstitialShown());
            EXPECT_TRUE(AdTypes().empty());
            EXPECT_TRUE(log.Entries().empty());
        }

        TEST_F(AdsManagerTest, AnInitialisationReportedInsideTheCallIsHeardAndTheHandlersLeaveWithTheManager)
        {
            struct Case
            {
                float Delay;
                int FramesToInitialised;
            };
            // The first frame starts the manager. With a delay of 0 the service is initialised in
            // that same frame; with 0.5 it takes 0.5 x 64 = 32 frames more, 33 in all.
            for (const Case& c : std::vector<Case>{{0.0f, 1}, {0.5f, 33}})
            {
                Engine::Scene other;
                Engine::RecordedAdvertising& ads = other.Service<Engine::RecordedAdvertising>();
                ads.SetInitializeDelay(c.Delay);
                AdsManager& ads_manager = other.CreateGameObject("Ads").AddComponent<AdsManager>();
                for (int i = 0; i < c.FramesToInitialised; ++i) other.Step(FRAME);
                EXPECT_TRUE(ads.IsInitialized()) << "delay " << c.Delay;
                EXPECT_EQ(ads.BannerLoaded().Count(), 1u) << "delay " << c.Delay;
                EXPECT_EQ(ads.InterstitialLoaded().Count(), 1u) << "delay " << c.Delay;
                Engine::Object::Destroy(&ads_manager.GetGameObject());
                other.Step(FRAME);
                // The counts are unsigned, so a sum of 0 means that each of the three is 0.
                EXPECT_EQ(ads.Initialized().Count() + ads.BannerLoaded().Count() + ads.InterstitialLoaded().Count(), 0u);
            }
        }

        TEST_F(AdsManagerTest, TheAnalyticsAnswerIsHandledOnTheMainLoopAfterTheCheck)
        {
            struct Case
            {
                Engine::DependencyStatus Status;
                bool Collecting;
                Engine::LogLevel Level;
                const char* Line;
            };
            // The failing status has to leave collection off and put its own name at the end of
            // the error line.
            const std::vector<Case> cases = {
                {Engine::DependencyStatus::Available, true, Engine::LogLevel::Info, "Analytics client initialized."},
                {Engine::DependencyStatus::UnavailableUpdateRequired, false, Engine::LogLevel::Error,
                 "Could not resolve all analytics client dependencies: UnavailableUpdateRequired"},
            };
            for (const Case& c : cases)
            {
                Engine::LogCapture capture;
                Engine::Scene other;
                Engine::RecordedAnalytics& analytics = other.Service<Engine::RecordedAnalytics>();
                analytics.SetDependencyAnswer(c.Status, 0.0f);
                other.CreateGameObject("Ads").AddComponent<AdsManager>();
                other.Step(FRAME);
                // Answered inside the start callback, handled in a later frame.
                EXPECT_FALSE(analytics.CollectionEnabled());
                EXPECT_TRUE(capture.Entries().empty());
                other.Step(FRAME);
                EXPECT_EQ(analytics.CollectionEnabled(), c.Collecting);
                EXPECT_TRUE(capture.Contains(c.Level, c.Line)) << c.Line;
                // Adverts start whatever the analytics answer.
                EXPECT_TRUE(other.Service<Engine::RecordedAdvertising>().IsInitialized());
            }
        }
    }
}
