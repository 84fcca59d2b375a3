/*
 * Checks the recorded advertising and analytics services, and the slots through which a game
 * reaches them. A test scripts the answers first, with calls such as AnswerLoad or
 * SetDependencyAnswer, then makes the requests a game would make. What happened is read from
 * events, callbacks, counters and the scene's records. Delayed answers arrive during scene.Step,
 * so the number of frames stepped fixes the moment at which each is due.
 */
#include "Engine/Core/Errors.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Services/Advertising.h"
#include "Engine/Services/Analytics.h"
#include "Engine/Services/MainThread.h"
#include "Engine/Time/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{
    using namespace Engine;

    // A power of two, so sums of frames are exact in float: 16 frames are 0.25 s and 32 are 0.5 s.
    // With a rounded length, an answer could come a frame early or late.
    constexpr float FRAME = 1.0f / 64.0f;

    TEST(RecordedAdvertising, LoadAnswersRaiseTheLoadedEventsAndDecideWhatShows)
    {
        Scene scene;
        RecordedAdvertising& ads = scene.Service<RecordedAdvertising>();
        int bannerLoads = 0, interstitialLoads = 0;
        ads.BannerLoaded().Subscribe([&] { ++bannerLoads; });
        ads.InterstitialLoaded().Subscribe([&] { ++interstitialLoads; });

        EXPECT_FALSE(ads.IsInterstitialAvailable());
        // Nothing is loaded yet, so this is recorded as failed and not counted as shown;
        // ShownCount is 1 after the second attempt.
        ads.ShowInterstitial();
        ads.AnswerLoad(AdPlacement::Banner, true);
        ads.AnswerLoad(AdPlacement::Interstitial, true);
        // A failed load is recorded too, but the placement stays unavailable.
        ads.AnswerLoad(AdPlacement::AppOpen, false);
        EXPECT_TRUE(ads.IsInterstitialAvailable());
        ads.ShowInterstitial();
        ads.ShowBanner(AdPosition::TopRight, BannerSize::Adaptive);
        EXPECT_FALSE(ads.IsAppOpenAvailable());

        EXPECT_EQ(bannerLoads, 1);
        EXPECT_EQ(interstitialLoads, 1);
        EXPECT_EQ(ads.ShownCount(AdPlacement::Interstitial), 1);
        EXPECT_TRUE(ads.BannerVisible());
        std::vector<std::string> calls;
        // Filtered by category, so records from other sources cannot upset the comparison. The
        // availability questions leave records as well, which is why "no" and "yes" appear among
        // the calls.
        for (const SceneRecord& record : scene.Records())
            if (record.Category == "ads") calls.push_back(record.Text);
        EXPECT_EQ(calls, (std::vector<std::string>{"interstitial available: no", "show interstitial: failed, none loaded",
                                                   "Banner loaded", "Interstitial loaded", "AppOpen failed to load",
                                                   "interstitial available: yes", "show interstitial",
                                                   "show banner at TopRight, Adaptive size", "app-open advert available: no"}));
    }

    TEST(RecordedAdvertising, APlacementThatNamesNoneIsRefusedAndLoadsNothing)
    {
        Scene scene;
        RecordedAdvertising& ads = scene.Service<RecordedAdvertising>();
        // The cast gives a placement that none of the names stands for. Both calls must refuse it,
        // and no real placement may end up loaded through it.
        const auto unknown = static_cast<AdPlacement>(7);
        EXPECT_THROW(ads.AnswerLoad(unknown, true), ArgumentOutOfRange);
        EXPECT_THROW((void)ads.ShownCount(unknown), ArgumentOutOfRange);
        EXPECT_FALSE(ads.IsLoaded(AdPlacement::Banner));
    }

    TEST(RecordedAdvertising, InitialisationAndRewardedVideosAnswerAfterTheirScriptedRealTime)
    {
        Scene scene;
        RecordedAdvertising& ads = scene.Service<RecordedAdvertising>();
        ads.SetInitializeDelay(0.25f);
        ads.AnswerLoad(AdPlacement::RewardedVideo, true);
        ads.SetRewardedAnswer(true, 0.5f);
        int initialised = 0;
        std::vector<bool> answers;
        ads.Initialized().Subscribe([&] { ++initialised; });
        ads.Initialize();
        ads.ShowRewardedVideo([&](bool completed) { answers.push_back(completed); });
        Time::SetTimeScale(0.0f);
        // Both delays start together and run on real time, since the time scale is 0. After 16
        // frames, 0.25 s, only the initialisation is due; the video's answer needs all 32, 0.5 s.
        for (int i = 0; i < 16; ++i) scene.Step(FRAME);
        EXPECT_EQ(initialised, 1);
        EXPECT_TRUE(answers.empty());
        for (int i = 0; i < 16; ++i) scene.Step(FRAME);
        EXPECT_EQ(answers, std::vector<bool>{true});
        Time::SetTimeScale(1.0f);

        ads.AnswerLoad(AdPlacement::RewardedVideo, false);
        // With no video loaded the callback gets false inside the call, without a Step, even
        // though the scripted answer is still true.
        ads.ShowRewardedVideo([&](bool completed) { answers.push_back(completed); });
        EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    }

    TEST(RecordedAnalytics, TheCheckAnswersAfterItsDelayAndTheContinuationRunsInALaterFrame)
    {
        Scene scene;
        RecordedAnalytics& analytics = scene.Service<RecordedAnalytics>();
        analytics.SetDependencyAnswer(DependencyStatus::UnavailableMissing, 0.5f);
        const DependencyCheck check = analytics.CheckAndFixDependencies();
        // An optional tells "has not run yet" apart from any frame number.
        std::optional<int64_t> continuedAt;
        ContinueOnMainThread(check.AsTask(), [&] { continuedAt = Time::FrameCount(); });
        for (int i = 0; i < 31; ++i) scene.Step(FRAME);
        EXPECT_FALSE(check.IsDone());
        // 31 frames fall one short of 0.5 s, and this 32nd completes the check. The continuation
        // is not run along with it but waits for the following frame, so it notes 33.
        scene.Step(FRAME);
        EXPECT_TRUE(check.IsDone());
        EXPECT_EQ(check.Result(), DependencyStatus::UnavailableMissing);
        EXPECT_FALSE(continuedAt);
        scene.Step(FRAME);
        EXPECT_EQ(continuedAt, 33);

        analytics.LogEvent("ad_shown", {{"ad_type", "MRec"}, {"timestamp", "t"}});
        ASSERT_EQ(analytics.Events().size(), 1u);
        EXPECT_EQ(scene.Records().back().Text, "event ad_shown ad_type=\"MRec\" timestamp=\"t\"");
    }

    // A client standing in for another implementation: the game reaches whichever is installed.
    class CountingAnalytics final : public IAnalytics
    {
    public:
        DependencyCheck CheckAndFixDependencies() override { return {}; }
        void SetAnalyticsCollectionEnabled(bool) override {}
        // A count is enough to tell that the call arrived here and not at the recorded service.
        void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override { ++Logged; }
        int Logged = 0;
    };

    TEST(ServiceSlots, AnInstalledImplementationReplacesTheRecordedOne)
    {
        Scene scene;
        // Addresses are compared, so the slot has to give the scene's own service object and not
        // merely an equal one.
        EXPECT_EQ(&AnalyticsOf(scene), &scene.Service<RecordedAnalytics>());
        auto counting = std::make_shared<CountingAnalytics>();
        InstallAnalytics(scene, counting);
        // The test keeps its own shared pointer to the installed object and can therefore read
        // Logged after the call has gone through the slot.
        AnalyticsOf(scene).LogEvent("ad_shown", {});
        EXPECT_EQ(counting->Logged, 1);
        EXPECT_TRUE(scene.Service<RecordedAnalytics>().Events().empty());
        EXPECT_EQ(&AdvertisingOf(scene), &scene.Service<RecordedAdvertising>());
    }
}
