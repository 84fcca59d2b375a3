/*
 * Plays the part of an advertising package inside the process, with a script deciding the answers.
 * AnswerLoad sets the loaded flag of a placement, and the show calls read that flag to succeed or
 * fail, writing an "ads" record on the scene either way. Delayed answers run as coroutines that
 * hold a plain pointer to the service. Game code reaches the package through AdvertisingOf, which
 * prefers an installed one.
 */
#include "Engine/Services/Advertising.h"

#include "Engine/Core/Errors.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Services/ServiceSlot.h"
#include "Engine/Tasks/Scheduler.h"

#include <fmt/format.h>

namespace Engine
{
    namespace
    {
        // A placement that names none is a caller's error, not the banner.
        size_t Index(AdPlacement placement)
        {
            const auto value = static_cast<int32_t>(placement);
            // The bound matches the length of m_Loaded and m_Shown, so a new placement needs all
            // of them changed. The check comes before the cast to size_t, where -1 would turn into
            // a huge index.
            if (value < 0 || value >= 5) throw ArgumentOutOfRange(fmt::format("unknown advert placement {}", value));
            return static_cast<size_t>(value);
        }

        // A value without a name is recorded as its number, so position 9 reads "9" instead of
        // leaving a gap.
        std::string Text(AdPosition position)
        {
            const std::string_view name = EnumToString(position);
            return name.empty() ? std::to_string(static_cast<int32_t>(position)) : std::string(name);
        }
    }

    void RecordedAdvertising::Record(const std::string& text) { m_Scene.Record("ads", text); }

    bool RecordedAdvertising::IsLoaded(AdPlacement placement) const { return m_Loaded[Index(placement)]; }
    int32_t RecordedAdvertising::ShownCount(AdPlacement placement) const { return m_Shown[Index(placement)]; }

    void RecordedAdvertising::RaiseInitialized()
    {
        // Set before the event, so a handler that asks IsInitialized already gets true.
        m_IsInitialized = true;
        Record("initialised");
        m_Initialized.Invoke();
    }

    Task RecordedAdvertising::InitializeLater(RecordedAdvertising* self, float seconds)
    {
        co_await WaitSeconds(seconds, TimeMode::UnscaledTime);
        self->RaiseInitialized();
    }

    void RecordedAdvertising::Initialize()
    {
        // Recorded first because with a delay of 0 the answer comes inside this call, and
        // "initialise" must precede "initialised".
        Record("initialise");
        // The service outlives every coroutine of its scene, so the pointer stays good.
        InitializeLater(this, m_InitializeDelay);
    }

    void RecordedAdvertising::AnswerLoad(AdPlacement placement, bool loaded)
    {
        // Stored before the events below, so a BannerLoaded handler can call ShowBanner at once
        // and succeed. Passing false also clears an earlier load.
        m_Loaded[Index(placement)] = loaded;
        const std::string name(EnumToString(placement));
        Record(name + (loaded ? " loaded" : " failed to load"));
        if (!loaded) return;
        if (placement == AdPlacement::Banner) m_BannerLoaded.Invoke();
        if (placement == AdPlacement::Interstitial) m_InterstitialLoaded.Invoke();
    }

    void RecordedAdvertising::SetRewardedAnswer(bool rewarded, float seconds)
    {
        m_Rewarded = rewarded;
        m_VideoSeconds = seconds;
    }

    void RecordedAdvertising::ShowBanner(AdPosition position, BannerSize size)
    {
        Record(fmt::format("show banner at {}, {} size", Text(position), EnumToString(size)));
        // A show without a load is recorded but not queued: a later AnswerLoad does not bring the
        // banner up.
        if (!m_Loaded[Index(AdPlacement::Banner)]) return;
        m_BannerVisible = true;
        ++m_Shown[Index(AdPlacement::Banner)];
    }

    void RecordedAdvertising::HideBanner()
    {
        Record("hide banner");
        // The loaded flag stays, so show, hide, show works after one load and counts 2.
        m_BannerVisible = false;
    }

    void RecordedAdvertising::ShowMRec(AdPosition position)
    {
        Record("show medium rectangle at " + Text(position));
        if (!m_Loaded[Index(AdPlacement::MRec)]) return;
        m_MRecVisible = true;
        ++m_Shown[Index(AdPlacement::MRec)];
    }

    void RecordedAdvertising::HideMRec()
    {
        Record("hide medium rectangle");
        m_MRecVisible = false;
    }

    bool RecordedAdvertising::Available(AdPlacement placement, const char* what)
    {
        const bool available = m_Loaded[Index(placement)];
        Record(fmt::format("{} available: {}", what, available ? "yes" : "no"));
        return available;
    }

    // The result tells the caller whether the advert was shown; a failed show is recorded but
    // leaves the count alone.
    bool RecordedAdvertising::Show(AdPlacement placement, const char* what)
    {
        const bool loaded = m_Loaded[Index(placement)];
        Record(std::string("show ") + what + (loaded ? "" : ": failed, none loaded"));
        if (loaded) ++m_Shown[Index(placement)];
        return loaded;
    }

    bool RecordedAdvertising::IsInterstitialAvailable() { return Available(AdPlacement::Interstitial, "interstitial"); }
    void RecordedAdvertising::ShowInterstitial() { Show(AdPlacement::Interstitial, "interstitial"); }
    bool RecordedAdvertising::IsAppOpenAvailable() { return Available(AdPlacement::AppOpen, "app-open advert"); }
    void RecordedAdvertising::ShowAppOpen() { Show(AdPlacement::AppOpen, "app-open advert"); }

    void RecordedAdvertising::EndVideo(bool rewarded, const std::function<void(bool)>& completed)
    {
        Record(rewarded ? "rewarded video ends with its reward" : "rewarded video ends without reward");
        // The callback is optional, and calling an empty std::function would throw.
        if (completed) completed(rewarded);
    }

    // The callback is taken by value so that it lives in the coroutine's frame through the wait.
    Task RecordedAdvertising::EndVideoLater(RecordedAdvertising* self, float seconds, bool rewarded,
                                            std::function<void(bool)> completed)
    {
        co_await WaitSeconds(seconds, TimeMode::UnscaledTime);
        self->EndVideo(rewarded, completed);
    }

    void RecordedAdvertising::ShowRewardedVideo(std::function<void(bool completed)> completed)
    {
        if (!Show(AdPlacement::RewardedVideo, "rewarded video"))
        {
            // With nothing loaded the callback runs before this method returns, and no "rewarded
            // video ends" record is written.
            if (completed) completed(false);
            return;
        }
        // The scripted answer is copied here, so SetRewardedAnswer does not alter a video already
        // running.
        EndVideoLater(this, m_VideoSeconds, m_Rewarded, std::move(completed));
    }

    // The reference does not own the package: installing another releases the slot's share of the
    // old one. Installing null brings back the recorded service.
    IAdvertising& AdvertisingOf(Scene& scene)
    {
        if (const auto& installed = scene.Service<ServiceSlot<IAdvertising>>().Installed) return *installed;
        return scene.Service<RecordedAdvertising>();
    }

    void InstallAdvertising(Scene& scene, std::shared_ptr<IAdvertising> package)
    {
        scene.Service<ServiceSlot<IAdvertising>>().Installed = std::move(package);
    }
}
